// SPDX-License-Identifier: MIT
// FFmpeg's libraries, opened the first time a movie is: a run that plays no movie (every
// headless battle, most windowed sessions) does not load them and the 75 libraries they
// bring, some 25 ms of CPU at every start. The library versions are the ones the game was
// built against (their major versions, from the headers), so the calls match the headers.
//
// Thread-safe: the first call loads, later ones return the same table, which never changes.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

// Every FFmpeg function the movie decoder calls, by its own name.
#define DECKGUARD_FFMPEG_FUNCTIONS(X)                                                                       \
  X(avformat, avformat_open_input)                                                                         \
  X(avformat, avformat_find_stream_info)                                                                   \
  X(avformat, avformat_close_input)                                                                        \
  X(avformat, av_find_best_stream)                                                                         \
  X(avformat, av_read_frame)                                                                               \
  X(avformat, av_guess_sample_aspect_ratio)                                                                \
  X(avformat, av_guess_frame_rate)                                                                         \
  X(avcodec, avcodec_find_decoder)                                                                         \
  X(avcodec, avcodec_get_name)                                                                             \
  X(avcodec, avcodec_alloc_context3)                                                                       \
  X(avcodec, avcodec_free_context)                                                                         \
  X(avcodec, avcodec_parameters_to_context)                                                                \
  X(avcodec, avcodec_open2)                                                                                \
  X(avcodec, avcodec_send_packet)                                                                          \
  X(avcodec, avcodec_receive_frame)                                                                        \
  X(avcodec, av_packet_alloc)                                                                              \
  X(avcodec, av_packet_free)                                                                               \
  X(avcodec, av_packet_unref)                                                                              \
  X(avutil, av_strerror)                                                                                   \
  X(avutil, av_log_set_level)                                                                              \
  X(avutil, av_frame_alloc)                                                                                \
  X(avutil, av_frame_free)                                                                                 \
  X(avutil, av_frame_unref)                                                                                \
  X(avutil, av_image_copy_plane)                                                                           \
  X(avutil, av_channel_layout_default)                                                                     \
  X(avutil, av_channel_layout_copy)                                                                        \
  X(avutil, av_channel_layout_uninit)                                                                      \
  X(swscale, sws_getCachedContext)                                                                         \
  X(swscale, sws_scale)                                                                                    \
  X(swscale, sws_freeContext)                                                                              \
  X(swresample, swr_alloc_set_opts2)                                                                       \
  X(swresample, swr_init)                                                                                  \
  X(swresample, swr_free)                                                                                  \
  X(swresample, swr_get_out_samples)                                                                       \
  X(swresample, swr_convert)

struct FfmpegLibrary {
#define DECKGUARD_FFMPEG_POINTER(lib, name) decltype(&::name) name = nullptr;
  DECKGUARD_FFMPEG_FUNCTIONS(DECKGUARD_FFMPEG_POINTER)
#undef DECKGUARD_FFMPEG_POINTER

  // The loaded table, or nullptr with `error` saying which library or function is missing.
  static const FfmpegLibrary* get(std::string& error);
};

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/video/MovieDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavutil/opt.h>
}

#include "platform/video/FfmpegLibrary.h"

namespace platform {

namespace {

// FFmpeg's functions; only called once open() has found them loaded.
const FfmpegLibrary& ff() {
  // The dereference has no check of its own: open() returns before any other use of ff() when the
  // table is missing.
  std::string unused;
  return *FfmpegLibrary::get(unused);
}

std::string describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ff().av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg prints to stderr unless told otherwise; our callers report what matters.
void silenceFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { ff().av_log_set_level(AV_LOG_QUIET); });
}

// Decoders use a couple of threads: enough to stay ahead of a small movie, few enough that
// several headless runs side by side do not crowd the machine.
constexpr int kDecoderThreads = 2;

}  // namespace

// Owns the FFmpeg objects of one open track. open() fills it step by step, and receive(),
// frameTime() and copyPicture() then share `frame`: receive() fills it, the other two read it, and
// the caller unreferences it afterwards.
struct MovieDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  int stream = -1;
  Track track = Track::Video;
  MovieInfo info;
  AVRational timeBase{1, 1};
  std::int64_t startPts = AV_NOPTS_VALUE;
  double lastTime = -1.0;
  bool draining = false;  // the file is read to its end; the decoder gives what it holds

  // Also runs when open() gives up halfway, so members can still be null; each of these calls
  // accepts that.
  ~Impl() {
    ff().sws_freeContext(scaler);
    ff().swr_free(&resampler);
    ff().av_frame_free(&frame);
    ff().av_packet_free(&packet);
    ff().avcodec_free_context(&codec);
    ff().avformat_close_input(&format);
  }

  // The next decoded frame of the track into `frame`: 1, 0 at the end, negative on damage.
  int receive(std::string& error) {
    // Asks for a frame first and feeds a packet only when the decoder wants more input, because
    // one packet may yield no frame or several.
    for (;;) {
      const int got = ff().avcodec_receive_frame(codec, frame);
      if (got == 0) return 1;
      if (got == AVERROR_EOF) return 0;
      if (got != AVERROR(EAGAIN)) {
        error = "cannot decode: " + describe(got);
        return -1;
      }
      if (draining) return 0;  // a decoder that asks for more after the flush has nothing left
      const int read = ff().av_read_frame(format, packet);
      if (read < 0) {
        // A read error does not stop decoding: its text stays in `error` while the frames still
        // held come out, and only then does this return 0.
        if (read != AVERROR_EOF) error = "the file ends early: " + describe(read);
        draining = true;
        // The null packet starts the flush, which releases frames the decoder kept back for
        // reordering.
        ff().avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) {
        const int sent = ff().avcodec_send_packet(codec, packet);
        // A damaged packet is dropped; the decoder conceals what it can and goes on.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
          ff().av_packet_unref(packet);
          error = "cannot decode: " + describe(sent);
          return -1;
        }
      }
      // Packets of other tracks need this too: each av_read_frame() hands over a reference that
      // has to be dropped before the packet is reused.
      ff().av_packet_unref(packet);
    }
  }

  // Seconds since the track's start. With a time base of 1/1000, startPts 500 and pts 1500 this
  // gives 1.0. A frame without a timestamp is placed one frameDuration after the previous one, or
  // at 0 if it is the first. Timestamps before the start are clamped to 0.
  double frameTime() {
    std::int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return lastTime < 0.0 ? 0.0 : lastTime + info.frameDuration;
    if (startPts == AV_NOPTS_VALUE) startPts = pts;
    return std::max(0.0, static_cast<double>(pts - startPts) * av_q2d(timeBase));
  }

  // The caller sets the picture's size, pitches and plane buffers beforehand; they decide the
  // output size, and nothing is allocated for them here.
  bool copyPicture(MovieFrame& picture, std::string& error) {
    if (frame->format == AV_PIX_FMT_YUV420P && frame->width == picture.width && frame->height == picture.height) {
      // Chroma planes have half the size, rounded up so that an odd last column or row keeps its
      // colour: width 853 gives 427.
      const int cw = (frame->width + 1) / 2, ch = (frame->height + 1) / 2;
      ff().av_image_copy_plane(picture.planes[0].data(), picture.pitches[0], frame->data[0], frame->linesize[0],
                          frame->width, frame->height);
      ff().av_image_copy_plane(picture.planes[1].data(), picture.pitches[1], frame->data[1], frame->linesize[1], cw, ch);
      ff().av_image_copy_plane(picture.planes[2].data(), picture.pitches[2], frame->data[2], frame->linesize[2], cw, ch);
      return true;
    }
    // Another pixel format or size: one scaler, made again only when the source changes.
    scaler = ff().sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                  picture.width, picture.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr);
    if (scaler == nullptr) {
      error = "cannot convert the pictures' pixel format";
      return false;
    }
    std::uint8_t* const planes[4] = {picture.planes[0].data(), picture.planes[1].data(), picture.planes[2].data(),
                                     nullptr};
    const int pitches[4] = {picture.pitches[0], picture.pitches[1], picture.pitches[2], 0};
    ff().sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
    return true;
  }
};

MovieDecoder::MovieDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
MovieDecoder::~MovieDecoder() = default;

const MovieInfo& MovieDecoder::info() const { return impl_->info; }

// Finds the tracks, fills the info from the video track, then sets up a decoder for the chosen
// one. A file without video is refused even when sound is asked for. Every early return destroys
// `d`, which releases whatever was opened so far.
std::unique_ptr<MovieDecoder> MovieDecoder::open(const std::filesystem::path& file, Track track, std::string& error,
                                                 bool countOnly) {
  if (FfmpegLibrary::get(error) == nullptr) return nullptr;
  silenceFfmpegLog();
  auto d = std::make_unique<Impl>();
  d->track = track;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return nullptr;
  }
  if (const int r = ff().avformat_open_input(&d->format, file.c_str(), nullptr, nullptr); r < 0) {
    error = "not a movie: " + describe(r);
    return nullptr;
  }
  if (const int r = ff().avformat_find_stream_info(d->format, nullptr); r < 0) {
    error = "not a movie: " + describe(r);
    return nullptr;
  }
  const int video = ff().av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video < 0) {
    error = "no video track";
    return nullptr;
  }
  // Passing the video track prefers sound that belongs to it. A negative result is an error only
  // if the sound track was asked for.
  const int audio = ff().av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);

  AVStream* vs = d->format->streams[video];
  MovieInfo& info = d->info;
  info.width = vs->codecpar->width;
  info.height = vs->codecpar->height;
  if (info.width <= 0 || info.height <= 0 || info.width > 8192 || info.height > 8192) {
    error = "the video track has no usable picture size";
    return nullptr;
  }
  const AVRational sar = ff().av_guess_sample_aspect_ratio(d->format, vs, nullptr);
  const double pixelAspect = sar.num > 0 && sar.den > 0 ? av_q2d(sar) : 1.0;
  // The shape as shown, not as stored: 720x576 with 16:15 pixels gives 720 * 1.0667 / 576 = 1.33.
  // An unknown pixel shape counts as square.
  info.aspect = static_cast<float>(info.width * pixelAspect / info.height);
  const AVRational rate = ff().av_guess_frame_rate(d->format, vs, nullptr);
  // 25 frames per second give 0.04 s; an unknown rate is taken as 30.
  info.frameDuration = rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : 1.0 / 30.0;
  // The track's own length counts in its time base, the container's in AV_TIME_BASE units. If
  // neither is known, info.duration keeps its initial value.
  if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0) {
    info.duration = static_cast<double>(vs->duration) * av_q2d(vs->time_base);
  } else if (d->format->duration != AV_NOPTS_VALUE && d->format->duration > 0) {
    info.duration = static_cast<double>(d->format->duration) / AV_TIME_BASE;
  }
  info.hasAudio = audio >= 0;

  if (track == Track::Audio && audio < 0) {
    error = "no sound track";
    return nullptr;
  }
  d->stream = track == Track::Video ? video : audio;
  AVStream* chosen = d->format->streams[d->stream];
  d->timeBase = chosen->time_base;
  // Without a start time, frameTime() takes the first timestamp it meets as zero.
  if (chosen->start_time != AV_NOPTS_VALUE) d->startPts = chosen->start_time;
  // The demuxer skips every other track.
  for (unsigned i = 0; i < d->format->nb_streams; ++i) {
    if (static_cast<int>(i) != d->stream) d->format->streams[i]->discard = AVDISCARD_ALL;
  }

  const AVCodec* codec = ff().avcodec_find_decoder(chosen->codecpar->codec_id);
  if (codec == nullptr) {
    error = std::string("no decoder for ") + ff().avcodec_get_name(chosen->codecpar->codec_id);
    return nullptr;
  }
  d->codec = ff().avcodec_alloc_context3(codec);
  d->packet = ff().av_packet_alloc();
  d->frame = ff().av_frame_alloc();
  if (d->codec == nullptr || d->packet == nullptr || d->frame == nullptr) {
    error = "out of memory";
    return nullptr;
  }
  // The parameters and the settings below have to be in place before avcodec_open2(), which reads
  // them.
  if (const int r = ff().avcodec_parameters_to_context(d->codec, chosen->codecpar); r < 0) {
    error = "cannot set up the decoder: " + describe(r);
    return nullptr;
  }
  d->codec->thread_count = kDecoderThreads;
  // Counting needs frames and their times, not correct pixels, so the costly picture steps are
  // skipped. Pictures copied from such a decoder would be wrong.
  if (countOnly && track == Track::Video) {
    d->codec->skip_idct = AVDISCARD_ALL;
    d->codec->skip_loop_filter = AVDISCARD_ALL;
  }
  d->codec->pkt_timebase = chosen->time_base;
  if (const int r = ff().avcodec_open2(d->codec, codec, nullptr); r < 0) {
    error = "cannot open the decoder: " + describe(r);
    return nullptr;
  }
  return std::make_unique<MovieDecoder>(std::move(d));
}

// Returns false both at the end and on failure; `error` tells them apart, so pass it in empty. A
// null `picture` steps over the frame without copying it.
bool MovieDecoder::nextFrame(double& time, MovieFrame* picture, std::string& error) {
  Impl& d = *impl_;
  if (d.track != Track::Video) {
    error = "not a video decoder";
    return false;
  }
  const int got = d.receive(error);
  if (got <= 0) return false;
  time = d.frameTime();
  // Kept as the base for the next frame if that one has no timestamp.
  d.lastTime = time;
  const bool ok = picture == nullptr || d.copyPicture(*picture, error);
  ff().av_frame_unref(d.frame);
  return ok;
}

// Appends the whole track as mono float samples after whatever `samples` already holds. On
// failure, the samples converted so far stay in it.
bool MovieDecoder::readAllAudio(int sampleRate, std::vector<float>& samples, std::string& error) {
  Impl& d = *impl_;
  if (d.track != Track::Audio) {
    error = "not a sound decoder";
    return false;
  }
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  AVChannelLayout input{};
  // Some files give only a channel count. The resampler needs a real layout, so the default one
  // for that count is used.
  if (d.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    ff().av_channel_layout_default(&input, std::max(1, d.codec->ch_layout.nb_channels));
  } else if (ff().av_channel_layout_copy(&input, &d.codec->ch_layout) < 0) {
    error = "out of memory";
    return false;
  }
  const int made = ff().swr_alloc_set_opts2(&d.resampler, &mono, AV_SAMPLE_FMT_FLT, sampleRate, &input, d.codec->sample_fmt,
                                       d.codec->sample_rate, 0, nullptr);
  // Released before the result is checked, so both outcomes free it.
  ff().av_channel_layout_uninit(&input);
  if (made < 0 || ff().swr_init(d.resampler) < 0) {
    error = "cannot convert the sound track";
    return false;
  }
  // Avoids repeated growth: 60 s at 48000 Hz reserves 2,880,000 samples plus 4096 spare. Unknown
  // lengths and those of ten minutes or more grow as they go.
  if (d.info.duration > 0.0 && d.info.duration < 600.0) {
    samples.reserve(samples.size() + static_cast<std::size_t>(d.info.duration * sampleRate) + 4096);
  }
  for (;;) {
    const int got = d.receive(error);
    if (got < 0) return false;
    const bool end = got == 0;
    // An upper bound that includes samples the resampler still holds. The buffer grows by it and
    // is then cut to what was written: room 1100 and 1024 converted drop the last 76.
    const int room = ff().swr_get_out_samples(d.resampler, end ? 0 : d.frame->nb_samples);
    if (room > 0) {
      const std::size_t at = samples.size();
      samples.resize(at + static_cast<std::size_t>(room));
      auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + at);
      // At the end, null input drains the resampler's remaining samples.
      const int converted =
          end ? ff().swr_convert(d.resampler, &out, room, nullptr, 0)
              : ff().swr_convert(d.resampler, &out, room, const_cast<const std::uint8_t**>(d.frame->extended_data),
                            d.frame->nb_samples);
      samples.resize(at + static_cast<std::size_t>(std::max(0, converted)));
    }
    if (!end) ff().av_frame_unref(d.frame);
    // Nothing here clears `error`, so it has to come in empty. A file that broke off early returns
    // false, with the sound read up to there kept.
    if (end) return error.empty();
  }
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/window/WindowRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {

namespace {

// Additive copies beyond this add nothing a player could see.
constexpr float kMaxGlow = 3.f;

Uint8 channel(float c) { return static_cast<Uint8>(std::lround(clamp01(c) * 255.f)); }

// The texel span [a, b) of the fraction t0..t1 of `length` texels starting at `start`;
// never empty, since SDL skips empty source rectangles.
void span(int start, int length, float t0, float t1, int& outStart, int& outLength) {
  outStart = start + static_cast<int>(std::lround(t0 * static_cast<float>(length)));
  const int end = start + static_cast<int>(std::lround(t1 * static_cast<float>(length)));
  outLength = std::max(1, end - outStart);
}

// The pixels of `r` inside the design area.
float coveredPixels(const SDL_FRect& r, const Letterbox& box) {
  const float w = std::min(r.x + r.w, box.x + box.width) - std::max(r.x, box.x);
  const float h = std::min(r.y + r.h, box.y + box.height) - std::max(r.y, box.y);
  return w > 0.f && h > 0.f ? w * h : 0.f;
}

}  // namespace

WindowRenderer::WindowRenderer(SDL_Renderer& renderer, AtlasCache cache)
    : renderer_(&renderer), atlas_(renderer, std::move(cache)) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  snapToTexels_ = info.name != nullptr && SDL_strcmp(info.name, "software") == 0;
}

WindowRenderer::~WindowRenderer() {
  if (text_ != nullptr) text_->releaseTextures(*renderer_);
  releaseCover();
}

void WindowRenderer::releaseCover() {
  if (coverTexture_ != nullptr) SDL_DestroyTexture(coverTexture_);
  coverTexture_ = nullptr;
  coverWidth_ = coverHeight_ = 0;
  coverVersion_ = 0;
}

void WindowRenderer::drawCover(const CoverPicture& picture) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (picture.width <= 0 || picture.height <= 0 || w <= 0 || h <= 0) return;

  if (coverTexture_ == nullptr || coverWidth_ != picture.width || coverHeight_ != picture.height) {
    releaseCover();
    coverTexture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
    if (coverTexture_ == nullptr) return;
    coverWidth_ = picture.width;
    coverHeight_ = picture.height;
    SDL_SetTextureScaleMode(coverTexture_, SDL_ScaleModeLinear);
  }
  if (coverVersion_ != picture.version) {
    if (SDL_UpdateYUVTexture(coverTexture_, nullptr, picture.planes[0], picture.pitches[0], picture.planes[1],
                             picture.pitches[1], picture.planes[2], picture.pitches[2]) != 0) {
      return;
    }
    coverVersion_ = picture.version;
  }
  // As large as the output allows, the aspect kept, centred on black.
  const float aspect =
      picture.aspect > 0.f ? picture.aspect : static_cast<float>(picture.width) / static_cast<float>(picture.height);
  float dw = static_cast<float>(w);
  float dh = dw / aspect;
  if (dh > static_cast<float>(h)) {
    dh = static_cast<float>(h);
    dw = dh * aspect;
  }
  const SDL_FRect dst{std::round((static_cast<float>(w) - dw) / 2.f), std::round((static_cast<float>(h) - dh) / 2.f),
                      std::round(dw), std::round(dh)};
  SDL_RenderCopyF(renderer_, coverTexture_, nullptr, &dst);
}

float WindowRenderer::pixelScale(const Letterbox& box) {
  return box.height / (Camera::kWorldHeight * SpriteLibrary::kPixelsPerUnit);
}

void WindowRenderer::draw(const DrawList& list, Vec2 cameraCenter) {
  stats_ = {};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  box_ = Letterbox::fit(w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (box_.width <= 0.f || box_.height <= 0.f) return;  // minimised

  const float scale = pixelScale(box_);
  if (atlas_.needsRebuild(scale)) atlas_.layout(scale);
  atlas_.require(list);
  // Nothing is drawn over the bars.
  const SDL_Rect clip{static_cast<int>(box_.x), static_cast<int>(box_.y), static_cast<int>(box_.width),
                      static_cast<int>(box_.height)};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const DrawItem& item : list.items()) drawItem(item, cameraCenter);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void WindowRenderer::drawItem(const DrawItem& item, Vec2 cameraCenter) {
  const bool world = item.space == DrawSpace::World;
  const float unit = world ? box_.height / Camera::kWorldHeight : box_.scale();
  const Vec2 anchor = box_.toWindow(world ? Camera::worldToScreen(item.position, cameraCenter) : item.position);
  const float w = item.size.x * unit;
  const float h = item.size.y * unit;
  const float px = item.pivot.x;
  const float py = item.pivot.y;
  if (!(w > 0.f) || !(h > 0.f) || item.tint.a <= 0.f) return;

  if (item.kind == DrawKind::Text) {
    // Text is not culled: it may run past its rectangle.
    if (text_ == nullptr || item.text == nullptr) return;
    text_->drawText(*renderer_, {.item = &item,
                                 .x = anchor.x - px * w,
                                 .y = anchor.y - (1.f - py) * h,
                                 .width = w,
                                 .height = h,
                                 .fontPixels = item.fontSize * unit,
                                 .outlinePixels = item.outlineWidth * unit,
                                 .angle = -item.angle,
                                 .center = {px * w, (1.f - py) * h}});
    return;
  }

  // Whatever the angle, the picture stays within `reach` of its pivot.
  const float reach = std::hypot(std::max(px, 1.f - px) * w, std::max(py, 1.f - py) * h);
  if (anchor.x + reach < box_.x || anchor.x - reach > box_.x + box_.width || anchor.y + reach < box_.y ||
      anchor.y - reach > box_.y + box_.height) {
    return;
  }

  const bool solid = item.kind == DrawKind::Rect;
  if (!solid && item.sprite == nullptr) return;
  const SpriteAtlas::Entry& entry = solid ? atlas_.white() : atlas_.entry(*item.sprite);
  if (entry.page < 0) return;

  const float u0 = clamp01(item.u0), u1 = clamp01(item.u1);
  const float v0 = clamp01(item.v0), v1 = clamp01(item.v1);
  if (u1 <= u0 || v1 <= v0) return;
  // The drawn part in the item's own frame (y up, from its bottom-left corner), mirrored
  // about the pivot when flipped; then placed so that the pivot lands on the anchor.
  const float left = (item.flipX ? 2.f * px - u1 : u0) * w;
  const float bottom = (item.flipY ? 2.f * py - v1 : v0) * h;
  const float partW = (u1 - u0) * w;
  const float partH = (v1 - v0) * h;
  SDL_FRect dst{anchor.x + left - px * w, anchor.y - (bottom + partH - py * h), partW, partH};

  SDL_Rect src = entry.rect;
  if (!solid) {
    // Texture rows run top-down, v bottom-up.
    span(entry.rect.x, entry.rect.w, u0, u1, src.x, src.w);
    span(entry.rect.y, entry.rect.h, 1.f - v1, 1.f - v0, src.y, src.h);
  }

  SDL_Texture* texture = atlas_.page(entry.page);
  const Uint8 alpha = channel(item.tint.a);
  SDL_SetTextureColorMod(texture, channel(item.tint.r), channel(item.tint.g), channel(item.tint.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_SetTextureBlendMode(texture,
                          entry.opaque && alpha == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  if (item.angle == 0.f && snapToTexels_ && std::abs(dst.w - static_cast<float>(src.w)) < 0.5f &&
      std::abs(dst.h - static_cast<float>(src.h)) < 0.5f) {
    dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
  }
  const SDL_FPoint center{anchor.x - dst.x, anchor.y - dst.y};
  const float covered = item.angle == 0.f ? coveredPixels(dst, box_) : dst.w * dst.h;
  const auto copy = [&] {
    ++stats_.copies;
    stats_.pixels += covered;
    if (item.angle == 0.f && flip == SDL_FLIP_NONE) {
      // The plain copy is the cheaper path on the software renderer.
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
      SDL_RenderCopyExF(renderer_, texture, &src, &dst, -item.angle, &center, static_cast<SDL_RendererFlip>(flip));
    }
  };
  copy();
  if (solid || !(item.glow > 0.f)) return;
  // The glow: the same picture added over itself, a whole copy per unit and a weaker one
  // for the fraction. The texture's modes are set per item, so the next item is unaffected.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  for (float left = std::min(item.glow, kMaxGlow); left > 0.f; left -= 1.f) {
    SDL_SetTextureAlphaMod(texture, channel(item.tint.a * std::min(left, 1.f)));
    copy();
  }
}

}  // namespace platform

#include "engine/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
constexpr int kGap = 1;
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize) : maxSize_(std::max(initialSize, maxSize)) {
  texture_.format = TextureFormat::Alpha8;
  texture_.width = texture_.height = initialSize;
  texture_.pixels.assign(static_cast<std::size_t>(initialSize) * initialSize, 0);
  // A 4x4 opaque block: lines are drawn from its centre, which bilinear filtering keeps solid.
  if (auto cell = Allocate(4, 4)) {
    solid_ = *cell;
    const std::uint8_t full[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    Write(solid_, full, 4);
  }
}

std::optional<AtlasRect> GlyphAtlas::Allocate(int width, int height) {
  if (width <= 0 || height <= 0) return AtlasRect{0, 0, 0, 0};
  const int w = width + kGap, h = height + kGap;
  for (;;) {
    if (cursorX_ + w <= texture_.width && shelfY_ + std::max(shelfHeight_, h) <= texture_.height) {
      AtlasRect r{cursorX_, shelfY_, width, height};
      cursorX_ += w;
      shelfHeight_ = std::max(shelfHeight_, h);
      return r;
    }
    // Open a new shelf below the current one when the cell fits there.
    const int nextY = shelfY_ + shelfHeight_;
    if (w <= texture_.width && nextY + h <= texture_.height && cursorX_ > 0) {
      shelfY_ = nextY;
      shelfHeight_ = 0;
      cursorX_ = 0;
      continue;
    }
    if (!Grow()) return std::nullopt;
  }
}

Event<>& GlyphAtlas::Grown() {
  static Event<> grown;
  return grown;
}

bool GlyphAtlas::Grow() {
  const int oldW = texture_.width, oldH = texture_.height;
  // Grow the height first: shelves keep their width, so a taller page takes new shelves at
  // once; a wider page also gives the open shelf more room.
  int newW = oldW, newH = oldH;
  if (oldH <= oldW) newH = oldH * 2;
  else newW = oldW * 2;
  if (newW > maxSize_ || newH > maxSize_) return false;
  std::vector<std::uint8_t> grown(static_cast<std::size_t>(newW) * newH, 0);
  for (int y = 0; y < oldH; ++y)
    std::memcpy(grown.data() + static_cast<std::size_t>(y) * newW, texture_.pixels.data() + static_cast<std::size_t>(y) * oldW, oldW);
  texture_.pixels = std::move(grown);
  texture_.width = newW;
  texture_.height = newH;
  ++generation_;
  texture_.MarkChanged();
  Grown().Invoke();
  return true;
}

void GlyphAtlas::Write(const AtlasRect& cell, const std::uint8_t* rows, int pitch) {
  for (int y = 0; y < cell.height; ++y)
    std::memcpy(texture_.pixels.data() + static_cast<std::size_t>(cell.y + y) * texture_.width + cell.x,
                rows + static_cast<std::ptrdiff_t>(y) * pitch, cell.width);
  texture_.MarkChanged();
}

void GlyphAtlas::UV(const AtlasRect& cell, float& u0, float& v0, float& u1, float& v1) const {
  const float w = static_cast<float>(texture_.width), h = static_cast<float>(texture_.height);
  u0 = cell.x / w;
  u1 = (cell.x + cell.width) / w;
  v1 = 1.f - cell.y / h;
  v0 = 1.f - (cell.y + cell.height) / h;
}

void GlyphAtlas::SolidUV(float& u, float& v) const {
  u = (solid_.x + solid_.width * 0.5f) / texture_.width;
  v = 1.f - (solid_.y + solid_.height * 0.5f) / texture_.height;
}

}  // namespace eng

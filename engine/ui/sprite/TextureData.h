#pragma once
// Pixels the renderer uploads: one CPU-side image with a version that every change bumps, so
// the renderer re-uploads only what changed (a glyph atlas grows and gains glyphs while the
// game runs; a sprite atlas is loaded once). Versions come from one process-wide counter, and
// the renderer keys its textures by `mirror`, whose end frees them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GpuMirror.h"

namespace eng {

enum class TextureFormat : std::uint8_t {
  Alpha8,  // one coverage byte per pixel (glyph atlases)
  RGBA8,   // four bytes per pixel, straight alpha (sprite atlases)
};

struct TextureData {
  std::string name;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA8;
  // Rows from the top of the image down, as PNG files store them; texture coordinate v = 0 is
  // the bottom row (v = 1 - row / height).
  std::vector<std::uint8_t> pixels;
  std::uint64_t version = GpuMirror::NextId();
  GpuMirror mirror;

  int BytesPerPixel() const { return format == TextureFormat::Alpha8 ? 1 : 4; }
  // Called by whoever writes pixels: the renderer sees a new version and uploads again.
  void MarkChanged() { version = GpuMirror::NextId(); }
};

}  // namespace eng

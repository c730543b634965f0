#pragma once
// One coverage atlas for one font face at one size class. Glyphs are packed in shelves as
// they are first drawn; when the page is full it doubles (up to a limit) and the glyphs
// already in it keep their pixel places, so only their texture coordinates are rescaled.
// The renderer uploads `texture` whenever its version moves.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/ui/sprite/TextureData.h"

namespace eng {

struct AtlasRect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, from the top-left of the page
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int initialSize = 256, int maxSize = 4096);

  // A free place for a width x height cell (a one-pixel gap is kept around it), growing the
  // page when needed; nothing when the cell cannot fit even in the largest page.
  std::optional<AtlasRect> Allocate(int width, int height);
  // Copies coverage rows (top row first, `pitch` bytes apart) into a cell and marks the page
  // changed.
  void Write(const AtlasRect& cell, const std::uint8_t* rows, int pitch);

  // Texture coordinates (u0, v0) bottom-left and (u1, v1) top-right of a cell at the current
  // page size.
  void UV(const AtlasRect& cell, float& u0, float& v0, float& u1, float& v1) const;
  // The middle of a block of full coverage, for underlines and strike-throughs.
  void SolidUV(float& u, float& v) const;

  const TextureData& texture() const { return texture_; }
  int width() const { return texture_.width; }
  int height() const { return texture_.height; }
  // Counts page growths, so a caller that keeps texture coordinates can tell they moved.
  int generation() const { return generation_; }
  // Raised when any glyph atlas grows: texts laid out before then redo their coordinates.
  static Event<>& Grown();

 private:
  bool Grow();

  TextureData texture_;
  int maxSize_;
  int generation_ = 0;
  int shelfY_ = 0;       // top of the open shelf
  int shelfHeight_ = 0;  // tallest cell in it
  int cursorX_ = 0;      // next free x in it
  AtlasRect solid_{};
};

}  // namespace eng

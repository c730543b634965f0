#pragma once
// A laid-out text, as it will be drawn: per character its quad, colour, line and source
// position; per line its extent and metrics; per material (a glyph atlas or a sprite
// texture) the vertex arrays. Code may edit the vertex arrays before they are drawn.
//
// Coordinates are those of the rectangle the text was laid out in (y up). Each visible
// character has four vertices from `vertexIndex` in mesh `materialReferenceIndex`, in the order
// bottom-left, top-left, top-right, bottom-right, drawn as triangles (0, 1, 2) and (2, 3, 0).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/sprite/TextureData.h"

namespace eng {

class FontFace;
class GlyphAtlas;

struct TextCharacterInfo {
  char32_t character = 0;
  TextElementKind elementType = TextElementKind::Character;
  int index = 0;       // byte offset in the source text (the ellipsis: where the cut starts)
  int utf16Index = 0;  // the same in UTF-16 code units
  int lineNumber = 0;
  bool isVisible = false;  // has a quad (spaces and line breaks do not)
  Vector2 bottomLeft{}, topLeft{}, topRight{}, bottomRight{};
  float origin = 0.f;    // pen x before the character
  float xAdvance = 0.f;  // pen x after it
  float baseLine = 0.f;
  float ascender = 0.f, descender = 0.f;
  float pointSize = 0.f;
  Color color{};
  std::uint8_t style = FontStyleNormal;
  int materialReferenceIndex = -1;
  int vertexIndex = -1;
  // What draws it.
  FontFace* face = nullptr;
  std::uint32_t glyph = 0;
  bool syntheticBold = false;
  int spriteIndex = -1;  // row of the sprite table
};

struct TextLineInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = -1;  // below firstCharacterIndex for an empty line
  int characterCount = 0;
  int visibleCharacterCount = 0;
  float ascender = 0.f, descender = 0.f, baseline = 0.f, lineHeight = 0.f;
  float width = 0.f;  // advance width without trailing spaces
  // Extents of the line's visible quads (left-bottom and right-top).
  Vector2 lineExtentsMin{}, lineExtentsMax{};
};

struct TextMeshInfo {
  // Glyphs of one face at one size class, or sprites of one texture.
  FontFace* face = nullptr;
  int sizeClass = 0;
  std::shared_ptr<TextureData> spriteTexture;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> triangles;
  int atlasGeneration = 0;  // of the glyph atlas when the coordinates were taken

  const TextureData* texture() const;
  bool isSprite() const { return spriteTexture != nullptr; }
  // The glyph atlas grew since the texture coordinates were taken: lay out again.
  bool UVsStale() const;
  std::size_t QuadCount() const { return vertices.size() / 4; }
};

struct TextInfo {
  std::vector<TextCharacterInfo> characterInfo;
  std::vector<TextLineInfo> lineInfo;
  std::vector<TextMeshInfo> meshInfo;
  int characterCount = 0;
  int lineCount = 0;
  float pointSize = 0.f;         // the base size used (after auto-size)
  float preferredWidth = 0.f;    // widest line
  float preferredHeight = 0.f;   // from the first line's top to the last line's bottom
  Rect textBounds{};             // of the visible quads
  bool isTruncated = false;      // lines or characters were cut by the overflow mode
  bool isOverflowing = false;    // text runs past the rectangle

  void Clear();
  bool UVsStale() const;
};

}  // namespace eng

/*
 * Finds the texture a mesh draws with, empties a layout for reuse, and tells when glyph texture
 * coordinates no longer match their atlas.
 */
#include "engine/ui/text/TextInfo.h"

#include "engine/ui/text/FontFace.h"

namespace eng {

const TextureData* TextMeshInfo::texture() const {
  if (spriteTexture) return spriteTexture.get();
  if (face) return &face->Atlas(sizeClass).texture();
  return nullptr;
}

// A mesh without a face, as sprites have, never goes stale; a glyph mesh does once its atlas has
// grown.
bool TextMeshInfo::UVsStale() const { return face && face->Atlas(sizeClass).generation() != atlasGeneration; }

void TextInfo::Clear() {
  characterInfo.clear();
  lineInfo.clear();
  for (auto& m : meshInfo) {
    m.vertices.clear();
    m.uvs.clear();
    m.colors.clear();
    m.triangles.clear();
  }
  meshInfo.clear();
  characterCount = lineCount = 0;
  pointSize = preferredWidth = preferredHeight = 0.f;
  textBounds = Rect();
  isTruncated = isOverflowing = false;
}

bool TextInfo::UVsStale() const {
  for (const auto& m : meshInfo)
    if (m.UVsStale()) return true;
  return false;
}

}  // namespace eng

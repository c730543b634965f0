#pragma once
// What a text is laid out with: font, size, colour, alignment, wrapping, overflow, auto-size,
// spacing and the parsing switches. Defaults are those of a new text component.
#include <cstdint>
#include <memory>

#include "engine/core/EnumTable.h"
#include "engine/math/Color.h"
#include "engine/ui/text/FontAsset.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextSpriteTable.h"

namespace eng {

enum class HorizontalAlignment : std::uint8_t { Left, Center, Right, Justified };
enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };
ENG_ENUM_TABLE(HorizontalAlignment, Left, Center, Right, Justified)
ENG_ENUM_TABLE(VerticalAlignment, Top, Middle, Bottom)

enum class TextOverflowMode : std::uint8_t {
  Overflow,  // lines run past the rectangle
  Ellipsis,  // the last line that fits ends in "…"; a line too wide (no wrapping) too
  Truncate,  // lines that do not fit are not shown
};
ENG_ENUM_TABLE(TextOverflowMode, Overflow, Ellipsis, Truncate)

struct TextSettings {
  std::shared_ptr<FontAsset> font;  // null: the default font
  float fontSize = 36.f;
  Color color = Color::white();
  std::uint8_t fontStyle = FontStyleNormal;  // FontStyles applied to the whole text
  bool enableAutoSizing = false;
  float fontSizeMin = 18.f;
  float fontSizeMax = 72.f;
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  bool enableWordWrapping = true;
  TextOverflowMode overflowMode = TextOverflowMode::Overflow;
  // Extra spacing in hundredths of an em of the size in force.
  float characterSpacing = 0.f;
  float wordSpacing = 0.f;
  float lineSpacing = 0.f;
  bool enableKerning = true;
  bool richText = true;
  bool parseEscapeCharacters = true;
  bool literal = false;  // player-typed text: no tags, no escapes
  std::shared_ptr<TextSpriteTable> spriteTable;  // null: the default table
  // Screen pixels per text unit (the canvas scale): picks the glyph atlas size class, so text
  // on a scaled canvas stays sharp.
  float pixelsPerUnit = 1.f;
};

}  // namespace eng

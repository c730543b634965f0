#pragma once
// Turns a text into the elements that are laid out: characters, sprites and line breaks, each
// with the style in force. Tags (<b>, <color=#F00>, <size=70%>, <sprite name=gem>, ...) are not
// characters; a tag the parser does not know, or one left open without '>', stays as text.
// <noparse>...</noparse> shows its inside as written. Escape sequences (\n, \t, \\, \uXXXX,
// \UXXXXXXXX) are read when asked. Literal mode reads neither tags nor escapes: it is for text
// the player typed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

enum FontStyles : std::uint8_t {
  FontStyleNormal = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleUnderline = 4,
  FontStyleStrikethrough = 8,
};

struct TextStyle {
  Color color = Color::white();
  // The size is either absolute (points) or a factor of the text's base size, so auto-size
  // can change the base without parsing again.
  float sizeAbsolute = 0.f;  // > 0: points
  float sizeFactor = 1.f;
  float sizeOffset = 0.f;    // <size=+4> adds points to the base
  std::uint8_t styles = FontStyleNormal;
  bool colorSet = false;     // a <color> tag is in force (sprites take its tint then)

  float Size(float base) const { return sizeAbsolute > 0.f ? sizeAbsolute : base * sizeFactor + sizeOffset; }
  bool bold() const { return styles & FontStyleBold; }
  bool italic() const { return styles & FontStyleItalic; }
  bool operator==(const TextStyle&) const = default;
};

enum class TextElementKind : std::uint8_t { Character, Sprite, LineBreak };

struct TextElement {
  TextElementKind kind = TextElementKind::Character;
  char32_t character = 0;     // the code point; U+000A for a line break
  std::uint16_t style = 0;    // index into ParsedText::styles
  std::int32_t sprite = -1;   // index into ParsedText::spriteNames for a sprite
  std::uint32_t sourceIndex = 0;  // byte offset of what made it in the source text
  std::uint32_t sourceUtf16 = 0;  // the same offset in UTF-16 code units
};

struct ParsedText {
  std::vector<TextElement> elements;
  std::vector<TextStyle> styles;         // styles[0] is the base style
  std::vector<std::string> spriteNames;  // "#3" for <sprite=3> / <sprite index=3>
  std::vector<bool> spriteTinted;        // per sprite element name entry: take the text colour
  void Clear() {
    elements.clear();
    styles.clear();
    spriteNames.clear();
    spriteTinted.clear();
  }
};

struct RichTextOptions {
  bool richText = true;
  bool parseEscapeCharacters = true;
  bool literal = false;  // overrides both: every character shown as typed
};

class RichText {
 public:
  // Parses `text` into `out` (reusing its storage). `base` is the style before any tag.
  static void Parse(std::string_view text, const RichTextOptions& options, const TextStyle& base, ParsedText& out);
  // The text with every tag made visible: what a rich-text component shows of it is `text`.
  static std::string Escape(std::string_view text);
  // The text with tags removed (what the player reads), escapes left as they are.
  static std::string StripTags(std::string_view text);
};

}  // namespace eng

/*
 * Reads marked-up text in one forward pass and writes a flat list of elements, each pointing into
 * a table of distinct styles. Run hands a '<' to TryTag and Apply, a backslash to TryEscape, and
 * whatever neither takes to Emit as a plain character. Style tags only change the current style,
 * which the next Emit looks up or adds to the table. The source offset moves on after an element
 * is emitted, so each element records where it began. Escape and StripTags rely on the same
 * parsing rules.
 */
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/core/Utf.h"

namespace eng {

namespace {

// Longest tag in bytes, both brackets included. It bounds the search for '>', so a text full of
// stray '<' does not scan to its end for each of them.
constexpr std::size_t kMaxTagLength = 128;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  // Trimming comes first so that quotes are found inside padding. They come off only as a matching
  // pair; a lone quote stays in the value.
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

// UTF-16 units of a stretch of UTF-8 bytes: one per lead byte, two for four-byte forms.
std::uint32_t Utf16Units(std::string_view s) {
  std::uint32_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
    if ((c & 0xF8) == 0xF0) ++n;
  }
  return n;
}

bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  // from_chars does not accept a leading plus, which size offsets such as +4 carry.
  if (s.front() == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string has to be used up, so 12abc is refused rather than read as 12.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseHex(std::string_view s, char32_t& out) {
  std::uint32_t v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

// Attribute `key` of a tag body ("sprite name=\"gem\" tint=1"): the value, or nothing.
bool Attribute(std::string_view body, std::string_view key, std::string_view& value) {
  // Each pass reads one name and its optional value. A quoted value may hold spaces, and a name
  // without '=' counts as found with an empty value. The first match wins when a key is repeated.
  std::size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && body[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < body.size() && body[i] != '=' && body[i] != ' ') ++i;
    const std::string_view name = body.substr(start, i - start);
    std::string_view val;
    if (i < body.size() && body[i] == '=') {
      ++i;
      const std::size_t vs = i;
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        const char q = body[i++];
        while (i < body.size() && body[i] != q) ++i;
        if (i < body.size()) ++i;
      } else {
        while (i < body.size() && body[i] != ' ') ++i;
      }
      val = Unquote(body.substr(vs, i - vs));
    }
    if (EqualsNoCase(name, key)) {
      value = val;
      return true;
    }
  }
  return false;
}

class Parser {
 public:
  Parser(std::string_view text, const RichTextOptions& o, const TextStyle& base, ParsedText& out)
      : text_(text), opt_(o), out_(out), style_(base) {
    out_.Clear();
    // The base has to be entry 0 from the start: styleIndex_ begins at 0 with styleDirty_ clear,
    // so untagged text uses it without a search.
    out_.styles.push_back(base);
    base_ = base;
  }

  void Run() {
    const bool tags = opt_.richText && !opt_.literal;
    const bool escapes = opt_.parseEscapeCharacters && !opt_.literal;
    std::size_t pos = 0;
    while (pos < text_.size()) {
      const std::size_t start = pos;
      const unsigned char c = static_cast<unsigned char>(text_[pos]);
      // Tried even inside noparse, since that is how its closing tag is found. A result of 0 drops
      // through and the bracket becomes an ordinary character.
      if (c == '<' && tags) {
        const std::size_t used = TryTag(pos);
        if (used > 0) {
          Advance(start, pos + used);
          pos += used;
          continue;
        }
      }
      if (c == '\\' && escapes && !noparse_ && pos + 1 < text_.size()) {
        if (TryEscape(pos)) continue;
      }
      char32_t cp;
      if (c < 0x80) {
        cp = c;
        ++pos;
      } else {
        cp = DecodeUtf8(text_, pos);
      }
      // A carriage return makes no element, so CR LF gives one line break; its offset is still
      // counted below.
      if (cp == '\n') Emit(TextElementKind::LineBreak, '\n', start);
      else if (cp != '\r') Emit(TextElementKind::Character, cp, start);
      Advance(start, pos);
    }
  }

 private:
  // Keeps utf16_ in step with the byte position. When U+1F600 is followed by x, its four bytes add
  // 2, so x gets sourceIndex 4 and sourceUtf16 2.
  void Advance(std::size_t from, std::size_t to) {
    utf16_ += (to - from == 1) ? 1u : Utf16Units(text_.substr(from, to - from));
  }

  void Emit(TextElementKind kind, char32_t cp, std::size_t source, std::int32_t sprite = -1) {
    TextElement e;
    e.kind = kind;
    e.character = cp;
    e.style = StyleIndex();
    e.sprite = sprite;
    e.sourceIndex = static_cast<std::uint32_t>(source);
    e.sourceUtf16 = utf16_;
    out_.elements.push_back(e);
  }

  // Searches the table only after a style change. A bold word in plain text leaves two entries,
  // and the text after it finds index 0 again.
  std::uint16_t StyleIndex() {
    if (!styleDirty_) return styleIndex_;
    styleDirty_ = false;
    for (std::size_t i = 0; i < out_.styles.size(); ++i)
      if (out_.styles[i] == style_) return styleIndex_ = static_cast<std::uint16_t>(i);
    out_.styles.push_back(style_);
    return styleIndex_ = static_cast<std::uint16_t>(out_.styles.size() - 1);
  }

  // Moves `pos` past the escape, or returns false with nothing changed so that Run shows the
  // backslash itself. The caller has checked that a byte follows it.
  bool TryEscape(std::size_t& pos) {
    const char n = text_[pos + 1];
    const std::size_t start = pos;
    char32_t cp = 0;
    std::size_t len = 2;
    switch (n) {
      case 'n':
        Emit(TextElementKind::LineBreak, '\n', start);
        pos += 2;
        Advance(start, pos);
        return true;
      case 'r':
        pos += 2;
        Advance(start, pos);
        return true;
      case 't': cp = '\t'; break;
      case '\\': cp = '\\'; break;
      case 'u':
      case 'U': {
        const std::size_t digits = n == 'u' ? 4 : 8;
        if (pos + 2 + digits > text_.size() || !ParseHex(text_.substr(pos + 2, digits), cp) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
          return false;
        len = 2 + digits;
        break;
      }
      default: return false;
    }
    if (cp == '\n') Emit(TextElementKind::LineBreak, cp, start);
    else Emit(TextElementKind::Character, cp, start);
    pos += len;
    Advance(start, pos);
    return true;
  }

  // Bytes used by a tag starting at `pos` (0 when it is not one).
  std::size_t TryTag(std::size_t pos) {
    const std::size_t limit = std::min(text_.size(), pos + kMaxTagLength);
    // The scan also stops at another '<', so a stray bracket does not swallow the tag after it.
    // Escape depends on this: its lone '<' is not joined to the closing noparse tag that follows.
    std::size_t end = pos + 1;
    while (end < limit && text_[end] != '>' && text_[end] != '<') ++end;
    if (end >= limit || text_[end] != '>') return 0;
    const std::string_view body = text_.substr(pos + 1, end - pos - 1);
    const std::size_t used = end - pos + 1;
    if (noparse_) {
      if (EqualsNoCase(Trim(body), "/noparse")) {
        noparse_ = false;
        return used;
      }
      return 0;
    }
    return Apply(body, pos) ? used : 0;
  }

  // Counts nesting, so opening twice and closing once leaves 1 and the flag set. A stray closing
  // tag stops at 0, and tags cannot remove a flag that the base style has.
  void SetStyles(std::uint8_t flag, int& count, bool open) {
    count = open ? count + 1 : std::max(0, count - 1);
    const std::uint8_t before = style_.styles;
    if (count > 0 || (base_.styles & flag)) style_.styles |= flag;
    else style_.styles &= static_cast<std::uint8_t>(~flag);
    if (style_.styles != before) styleDirty_ = true;
  }

  // Returns true when the tag was understood and acted on; false leaves the whole tag visible as
  // text.
  bool Apply(std::string_view body, std::size_t pos) {
    body = Trim(body);
    if (body.empty()) return false;
    const bool closing = body.front() == '/';
    std::string_view rest = closing ? body.substr(1) : body;
    std::size_t nameEnd = 0;
    while (nameEnd < rest.size() && rest[nameEnd] != '=' && rest[nameEnd] != ' ') ++nameEnd;
    const std::string_view name = rest.substr(0, nameEnd);
    std::string_view value;
    if (nameEnd < rest.size() && rest[nameEnd] == '=') {
      const std::size_t vend = rest.find(' ', nameEnd + 1);
      value = Unquote(rest.substr(nameEnd + 1, vend == std::string_view::npos ? std::string_view::npos : vend - nameEnd - 1));
    }

    if (!closing && body.front() == '#') return PushColor(body);
    if (EqualsNoCase(name, "b") && value.empty()) return SetStyles(FontStyleBold, bold_, !closing), true;
    if (EqualsNoCase(name, "i") && value.empty()) return SetStyles(FontStyleItalic, italic_, !closing), true;
    if (EqualsNoCase(name, "u") && value.empty()) return SetStyles(FontStyleUnderline, underline_, !closing), true;
    if (EqualsNoCase(name, "s") && value.empty()) return SetStyles(FontStyleStrikethrough, strike_, !closing), true;
    if ((EqualsNoCase(name, "br") || EqualsNoCase(name, "br/")) && !closing) {
      Emit(TextElementKind::LineBreak, '\n', pos);
      return true;
    }
    if (EqualsNoCase(name, "noparse")) {
      if (!closing) noparse_ = true;
      return true;  // a stray </noparse> is a tag too
    }
    if (EqualsNoCase(name, "color")) {
      if (closing) {
        if (!colors_.empty()) {
          style_.color = colors_.back().first;
          style_.colorSet = colors_.back().second;
          colors_.pop_back();
          styleDirty_ = true;
        }
        return true;
      }
      return PushColor(value);
    }
    if (EqualsNoCase(name, "size")) {
      if (closing) {
        if (!sizes_.empty()) {
          const Size s = sizes_.back();
          sizes_.pop_back();
          style_.sizeAbsolute = s.absolute;
          style_.sizeFactor = s.factor;
          style_.sizeOffset = s.offset;
          styleDirty_ = true;
        }
        return true;
      }
      return PushSize(value);
    }
    if (EqualsNoCase(name, "sprite") && !closing) return Sprite(rest, value, pos);
    return false;
  }

  bool PushColor(std::string_view value) {
    Color c;
    if (!Color::TryParseHtml(value, c)) return false;
    // Saved only after the new colour parsed, so a refused tag leaves no entry for a later closing
    // tag to pop.
    colors_.emplace_back(style_.color, style_.colorSet);
    // The tag's alpha is multiplied by the text's own when laid out.
    style_.color = c;
    style_.colorSet = true;
    styleDirty_ = true;
    return true;
  }

  bool PushSize(std::string_view value) {
    value = Trim(value);
    if (value.empty()) return false;
    // Taken before any change and pushed only at the end, so a refused value leaves both the style
    // and the stack as they were.
    Size s{style_.sizeAbsolute, style_.sizeFactor, style_.sizeOffset};
    float v = 0.f;
    // Tested before the sign, so +50% is a percentage and not an offset. After +4, a 50% gives
    // factor 0.5 and offset 2, half of base + 4.
    if (value.back() == '%') {
      if (!ParseFloat(value.substr(0, value.size() - 1), v) || v < 0.f) return false;
      // Percent of the size in force (so nested percents multiply), kept relative to the base.
      if (style_.sizeAbsolute > 0.f) style_.sizeAbsolute *= v / 100.f;
      else {
        style_.sizeFactor *= v / 100.f;
        style_.sizeOffset *= v / 100.f;
      }
    } else if (value.size() > 2 && EqualsNoCase(value.substr(value.size() - 2), "em")) {
      if (!ParseFloat(value.substr(0, value.size() - 2), v) || v < 0.f) return false;
      // An em counts from the text's base size, not the enclosing size: 2em inside 50% is twice
      // the base.
      style_.sizeAbsolute = 0.f;
      style_.sizeFactor = v;
      style_.sizeOffset = 0.f;
    } else if (value.front() == '+' || value.front() == '-') {
      if (!ParseFloat(value, v)) return false;
      // The floor keeps an absolute size above 0, because 0 marks a relative size: 20 with -30
      // becomes 0.01.
      if (style_.sizeAbsolute > 0.f) style_.sizeAbsolute = std::max(0.01f, style_.sizeAbsolute + v);
      else style_.sizeOffset += v;
    } else {
      if (value.size() > 2 && EqualsNoCase(value.substr(value.size() - 2), "px")) value.remove_suffix(2);
      if (!ParseFloat(value, v) || v <= 0.f) return false;
      style_.sizeAbsolute = v;
    }
    sizes_.push_back(s);
    styleDirty_ = true;
    return true;
  }

  bool Sprite(std::string_view rest, std::string_view value, std::size_t pos) {
    std::string name;
    std::string_view attr;
    const std::string_view attrs = rest.substr(6);
    auto index = [&](std::string_view v) {
      int i = 0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), i);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || i < 0) return false;
      name = "#" + std::to_string(i);
      return true;
    };
    // A non-empty name wins over an index. An index becomes a name such as #3, so one list serves
    // both.
    if (Attribute(attrs, "name", attr) && !attr.empty()) {
      name = std::string(attr);
    } else if (Attribute(attrs, "index", attr)) {
      if (!index(attr)) return false;
    } else if (rest.size() > 6 && rest[6] == '=') {
      if (!index(value)) return false;  // <sprite=3>
    } else {
      return false;
    }
    bool tint = false;
    if (Attribute(rest.substr(6), "tint", attr)) tint = attr == "1" || EqualsNoCase(attr, "true");
    Color color;
    bool colored = false;
    if (Attribute(rest.substr(6), "color", attr) && Color::TryParseHtml(attr, color)) colored = true;
    // A colour on the sprite holds for this one element: the style is swapped for the Emit below
    // and then put back, marked changed both times so that its index is looked up again.
    const TextStyle saved = style_;
    if (colored) {
      style_.color = color;
      style_.colorSet = true;
      tint = true;
      styleDirty_ = true;
    }
    // Both lists get one entry per sprite element, even for a repeated name, and must grow
    // together because the element stores one index for the two.
    out_.spriteNames.push_back(std::move(name));
    out_.spriteTinted.push_back(tint);
    Emit(TextElementKind::Sprite, 0xFFFC, pos, static_cast<std::int32_t>(out_.spriteNames.size() - 1));
    if (colored) {
      style_ = saved;
      styleDirty_ = true;
    }
    return true;
  }

  struct Size {
    float absolute, factor, offset;
  };

  std::string_view text_;
  RichTextOptions opt_;
  ParsedText& out_;
  TextStyle style_, base_;
  std::uint16_t styleIndex_ = 0;
  bool styleDirty_ = false;
  bool noparse_ = false;
  int bold_ = 0, italic_ = 0, underline_ = 0, strike_ = 0;
  std::vector<std::pair<Color, bool>> colors_;
  std::vector<Size> sizes_;
  std::uint32_t utf16_ = 0;
};

}  // namespace

void RichText::Parse(std::string_view text, const RichTextOptions& options, const TextStyle& base, ParsedText& out) {
  Parser(text, options, base, out).Run();
}

std::string RichText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    // Inside <noparse> neither tags nor escapes are read, and a single character there can
    // never complete a closing tag.
    if (c == '<' || c == '\\') {
      out += "<noparse>";
      out += c;
      out += "</noparse>";
    } else {
      out += c;
    }
  }
  return out;
}

std::string RichText::StripTags(std::string_view text) {
  ParsedText parsed;
  RichTextOptions o;
  o.parseEscapeCharacters = false;
  Parse(text, o, TextStyle{}, parsed);
  std::string out;
  // Line breaks carry '\n' as their character, so a br tag comes out as a newline.
  out.reserve(text.size());
  for (const auto& e : parsed.elements)
    if (e.kind != TextElementKind::Sprite) AppendUtf8(out, e.character);
  return out;
}

}  // namespace eng

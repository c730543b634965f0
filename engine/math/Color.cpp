/*
 * Blends colours, converts them between RGB and HSV, and reads and writes their text forms.
 * Parsing takes either a colour name or hex digits after a '#', and bad text yields an empty
 * optional instead of a colour. Writing goes through ToHexRGBA, which clamps each channel to a
 * byte first, so values outside 0..1 don't survive a round trip.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/math/Mathf.h"

namespace eng {

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.f) return {v, v, v, 1.f};
  // Hue wraps, so 1.25 acts as 0.25: h becomes 1.5, sector 1 with f = 0.5, and full s and v give
  // (0.5, 1, 0).
  h = Mathf::Repeat(h, 1.f) * 6.f;
  // Repeat can return exactly 1 after rounding, making h 6; the modulo sends that back to sector
  // 0.
  const int i = static_cast<int>(std::floor(h)) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1.f - s), q = v * (1.f - s * f), t = v * (1.f - s * (1.f - f));
  switch (i) {
    case 0: return {v, t, p, 1.f};
    case 1: return {q, v, p, 1.f};
    case 2: return {p, v, t, 1.f};
    case 3: return {p, q, v, 1.f};
    case 4: return {t, p, v, 1.f};
    default: return {v, p, q, 1.f};
  }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  v = mx;
  s = mx > 0.f ? d / mx : 0.f;
  // Greys have no hue; leaving here also avoids dividing by zero below.
  if (d <= 0.f) {
    h = 0.f;
    return;
  }
  if (mx == c.r) h = (c.g - c.b) / d;
  else if (mx == c.g) h = 2.f + (c.b - c.r) / d;
  else h = 4.f + (c.r - c.g) / d;
  h /= 6.f;
  // Red with more blue than green lands below zero: (1, 0, 0.5) gives -1/12, which becomes 11/12.
  if (h < 0.f) h += 1.f;
}

namespace {

int Hex(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

int Byte(float channel) { return static_cast<int>(std::lround(Mathf::Clamp01(channel) * 255.f)); }

}  // namespace

std::optional<Color> Color::ParseHtml(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    std::string lower(text);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    struct Named {
      const char* name;
      Color c;
    };
    static const Named kNames[] = {{"red", red()},     {"green", green()},     {"blue", blue()},
                                   {"white", white()}, {"black", black()},     {"yellow", yellow()},
                                   {"cyan", cyan()},   {"magenta", magenta()}, {"gray", gray()},
                                   {"grey", grey()},   {"clear", clear()}};
    for (const auto& n : kNames)
      if (lower == n.name) return n.c;
    return std::nullopt;
  }
  const std::string_view digits = text.substr(1);
  int v[8];
  // Stops at eight digits to stay inside v; longer text is turned down by the length switch.
  for (std::size_t i = 0; i < digits.size() && i < 8; ++i) {
    v[i] = Hex(digits[i]);
    if (v[i] < 0) return std::nullopt;
  }
  switch (digits.size()) {
    case 3:
    case 4: {
      // Short form: each digit doubles (#f80 = #ff8800).
      const float k = 17.f / 255.f;
      return Color(v[0] * k, v[1] * k, v[2] * k, digits.size() == 4 ? v[3] * k : 1.f);
    }
    case 6:
    case 8: {
      // Joins two digits into one channel: "80" is 8 * 16 + 0 = 128, or about 0.502.
      auto pair = [&](int i) { return (v[i] * 16 + v[i + 1]) / 255.f; };
      return Color(pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : 1.f);
    }
    default: return std::nullopt;
  }
}

bool Color::TryParseHtml(std::string_view text, Color& out) {
  auto c = ParseHtml(text);
  // On failure out keeps its old value.
  if (c) out = *c;
  return c.has_value();
}

std::string Color::ToHexRGB() const { return ToHexRGBA().substr(0, 6); }

std::string Color::ToHexRGBA() const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (float ch : {r, g, b, a}) {
    // Byte stays in 0..255, so both nibbles index within kHex; 0.5 rounds to 128 and prints "80".
    const int v = Byte(ch);
    s.push_back(kHex[v >> 4]);
    s.push_back(kHex[v & 15]);
  }
  return s;
}

float Color::maxColorComponent() const { return std::max({r, g, b}); }

}  // namespace eng

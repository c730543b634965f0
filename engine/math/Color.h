#pragma once
// RGBA colour with float channels (0..1 for displayable colours), named colours, blends,
// HSV and HTML text ("#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" and a few colour names).
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace eng {

struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

  static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color yellow() { return {1.f, 0.92156863f, 0.015686275f, 1.f}; }
  static constexpr Color cyan() { return {0.f, 1.f, 1.f, 1.f}; }
  static constexpr Color magenta() { return {1.f, 0.f, 1.f, 1.f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }

  static Color Lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]
  static Color LerpUnclamped(const Color& a, const Color& b, float t);

  // Hue, saturation and value all in [0, 1].
  static Color HSVToRGB(float h, float s, float v);
  static void RGBToHSV(const Color& c, float& h, float& s, float& v);

  // Parses "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" (hex digits in either case) and the names
  // red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear. Nothing on bad text.
  static std::optional<Color> ParseHtml(std::string_view text);
  static bool TryParseHtml(std::string_view text, Color& out);
  // "RRGGBB" / "RRGGBBAA", upper-case, channels clamped and rounded to 0..255.
  std::string ToHexRGB() const;
  std::string ToHexRGBA() const;

  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
  bool operator==(const Color&) const = default;
};

}  // namespace eng

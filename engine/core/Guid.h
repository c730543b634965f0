#pragma once
// 128-bit identifiers. New ones are version 4 (random) from the operating system's source;
// text is lower-case hexadecimal, 8-4-4-4-12 ("D") or 32 digits without hyphens ("N").
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Guid {
 public:
  Guid() = default;  // all zero
  explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

  static Guid NewGuid();
  static Guid Empty() { return Guid(); }
  // Accepts "D" (hyphens), "N" (32 digits) and "B" ({D}) forms, any letter case.
  static std::optional<Guid> Parse(std::string_view text);

  // 'D': 8-4-4-4-12 with hyphens (the default); 'N': 32 digits.
  std::string ToString(char format = 'D') const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  int version() const { return bytes_[6] >> 4; }
  bool IsEmpty() const { return *this == Guid(); }

  bool operator==(const Guid&) const = default;
  auto operator<=>(const Guid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

// Shorthand: the text of a new GUID.
inline std::string NewGuidText() { return Guid::NewGuid().ToString(); }

}  // namespace eng

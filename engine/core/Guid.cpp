/*
 * Makes random GUIDs and converts between their sixteen bytes and text. Bytes are written and read
 * in array order, high digit first, so Parse restores what ToString wrote in either layout.
 * Malformed text gives no value, not a partial one.
 */
#include "engine/core/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace eng {

namespace {

void FillRandom(std::uint8_t* out, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    // The call may be interrupted by a signal or return fewer bytes than asked, so the loop
    // resumes after those already received.
    ssize_t r = ::getrandom(out + got, n - got, 0);
    if (r > 0) {
      got += static_cast<std::size_t>(r);
    } else if (r < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (got < n) {
    // No kernel source (very old kernels, seccomp): fall back to the library's device.
    thread_local std::random_device rd;
    for (; got < n; ++got) out[got] = static_cast<std::uint8_t>(rd());
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Guid Guid::NewGuid() {
  std::array<std::uint8_t, 16> b{};
  FillRandom(b.data(), b.size());
  // Only the top four bits change here: 0xAB becomes 0x4B.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(b);
}

std::string Guid::ToString(char format) const {
  static constexpr char kHex[] = "0123456789abcdef";
  const bool hyphens = format != 'N' && format != 'n';
  std::string s;
  s.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) s.push_back('-');
    s.push_back(kHex[bytes_[i] >> 4]);
    s.push_back(kHex[bytes_[i] & 0x0F]);
  }
  return s;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Braces are stripped only around the hyphenated form, 36 characters plus 2.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  const bool hyphens = text.size() == 36;
  if (!hyphens && text.size() != 32) return std::nullopt;
  std::array<std::uint8_t, 16> b{};
  std::size_t pos = 0;
  for (int i = 0; i < 16; ++i) {
    // The length check above keeps these reads in range: 32 digits plus 4 hyphens make 36.
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    const int hi = HexValue(text[pos]), lo = HexValue(text[pos + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    b[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    pos += 2;
  }
  return Guid(b);
}

}  // namespace eng

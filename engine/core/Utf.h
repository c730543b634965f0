#pragma once
// UTF-8 and UTF-16 helpers. Game texts are UTF-8 in memory; lengths and positions that the
// game's rules count are UTF-16 code units (as the stored format and the text rules count them).
// Ill-formed input never fails: each maximal ill-formed part becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it (U+FFFD for an ill-formed part).
char32_t DecodeUtf8(std::string_view s, std::size_t& pos);
// Appends the UTF-8 form of `cp` (surrogates and values above U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view s);
// The same text with every ill-formed part replaced by U+FFFD (a copy of `s` when it is valid).
std::string SanitizeUtf8(std::string_view s);

std::u16string Utf8ToUtf16(std::string_view s);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);
// UTF-16LE bytes (2 per code unit) to UTF-8.
std::string Utf16LeBytesToUtf8(const unsigned char* bytes, std::size_t codeUnits);

// Length in UTF-16 code units of the (sanitised) text.
std::size_t Utf16Length(std::string_view s);
// Length in UTF-16 code units when `s` is well-formed UTF-8; npos when it is not. One pass.
std::size_t Utf16LengthIfValid(std::string_view s);
// Part of the text by UTF-16 code units: from `start`, at most `count` units; both are clamped
// to the text. A surrogate pair cut in half leaves U+FFFD in its place.
std::string Utf16Substring(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);

// Letter (Lu, Ll, Lt, Lm, Lo) or decimal digit (Nd) of any script.
bool IsLetterOrDigit(char32_t cp);
bool IsLetter(char32_t cp);
bool IsDigit(char32_t cp);

}  // namespace eng

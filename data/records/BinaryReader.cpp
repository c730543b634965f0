/*
 * Decodes texts and collection counts from the byte span. ReadText, ReadTextInto and ReadKeyText
 * all go through ReadTextParts, which moves the position past the text and tells whether it was
 * null, can be viewed in the buffer or had to be converted. The caller then copies, moves or
 * refuses it. An in-place view points into the reader's bytes, so they must outlive it.
 */
#include "data/records/BinaryReader.h"

#include <string>

#include "engine/core/Utf.h"

void BinaryReader::Fail(const std::string& what) const {
  throw BinaryFormatError(what + " at byte " + std::to_string(pos_) + " of " + std::to_string(n_));
}

BinaryReader::TextRead BinaryReader::ReadTextParts(std::string_view& view, std::string& converted) {
  // The sign picks the form: 2 means two UTF-16 units (4 bytes), -4 means UTF-8 of ~(-4) = 3
  // bytes. An empty text has to be 0, as ~0 is -1, the null mark.
  const std::int32_t header = ReadInt32();
  if (header == -1) return TextRead::Null;
  if (header == 0) {
    view = {};
    return TextRead::InPlace;
  }
  if (header > 0) {
    // UTF-16 form: `header` code units of two bytes each.
    const std::uint64_t bytes = 2ull * static_cast<std::uint64_t>(header);
    if (bytes > remaining()) Fail("insufficient data for a UTF-16 text of " + std::to_string(header) + " units");
    converted = eng::Utf16LeBytesToUtf8(p_ + pos_, static_cast<std::size_t>(header));
    pos_ += static_cast<std::size_t>(bytes);
    return TextRead::Converted;
  }
  // UTF-8 form: the header is the complement of the byte count, then the UTF-16 length.
  const std::uint64_t byteCount = static_cast<std::uint32_t>(~header);
  // Used for a plausibility check only; the byte count alone bounds the text. 0 passes, as a
  // writer that defers its text checks leaves it so.
  const std::int32_t units = ReadInt32();
  if (units > 0 && static_cast<std::uint64_t>(units) > (static_cast<std::uint64_t>(remaining()) + 1) * 3)
    Fail("insufficient data for a text of " + std::to_string(units) + " UTF-16 units");
  if (byteCount > remaining()) Fail("insufficient data for a text of " + std::to_string(byteCount) + " bytes");
  std::string_view raw(reinterpret_cast<const char*>(p_ + pos_), static_cast<std::size_t>(byteCount));
  pos_ += static_cast<std::size_t>(byteCount);
  if (eng::Utf16LengthIfValid(raw) != std::string_view::npos) {
    view = raw;
    return TextRead::InPlace;
  }
  converted = eng::SanitizeUtf8(raw);
  return TextRead::Converted;
}

NullableText BinaryReader::ReadText() {
  std::string converted;
  std::string_view view;
  switch (ReadTextParts(view, converted)) {
    case TextRead::Null:
      return std::nullopt;
    case TextRead::InPlace:
      return std::string(view);
    case TextRead::Converted:
      break;
  }
  return converted;
}

void BinaryReader::ReadTextInto(NullableText& text) {
  std::string converted;
  std::string_view view;
  switch (ReadTextParts(view, converted)) {
    case TextRead::Null:
      text.reset();
      return;
    case TextRead::InPlace:
      if (text)
        text->assign(view);
      else
        text.emplace(view);
      return;
    case TextRead::Converted:
      text = std::move(converted);
      return;
  }
}

std::string_view BinaryReader::ReadKeyText(std::string& scratch) {
  std::string_view view;
  switch (ReadTextParts(view, scratch)) {
    case TextRead::Null:
      // Fail does not return, so control cannot run on into the next case.
      Fail("null dictionary key");
    case TextRead::InPlace:
      return view;
    case TextRead::Converted:
      break;
  }
  // This view points into `scratch` and holds only until the caller changes that string.
  return scratch;
}

std::int32_t BinaryReader::ReadCount() {
  const std::int32_t count = ReadInt32();
  if (count == -1) return -1;
  if (count < 0) Fail("invalid collection count " + std::to_string(count));
  // Counts elements against bytes, taking one byte as the least an element needs: 5 elements with
  // 4 bytes left fail here, before a caller makes room for them.
  if (static_cast<std::size_t>(count) > remaining())
    Fail("insufficient data for a collection of " + std::to_string(count));
  return count;
}

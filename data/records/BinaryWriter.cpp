/*
 * Writes the parts of the format too long for the inline paths: byte runs, record headers, counts
 * and the texts WriteText does not handle itself. Small values gather in the stage and larger runs
 * go directly to the output, so the stage must be flushed before anything bypasses it.
 * WriteLongText picks the text's form and leaves header and bytes to the two form writers.
 */
#include "data/records/BinaryWriter.h"

#include <limits>
#include <string>

#include "data/records/BinaryFormatError.h"
#include "engine/core/Utf.h"

void BinaryWriter::WriteBytes(const void* p, std::size_t n) {
  if (n <= kStage / 4) {
    WriteSmall(p, n);
    return;
  }
  // Long runs (receipts) go straight to the output: one copy.
  Flush();
  const auto* b = static_cast<const std::uint8_t*>(p);
  out_.insert(out_.end(), b, b + n);
}

void BinaryWriter::WriteRecordHeader(int memberCount) {
  // Keeps the count to 0 through 249, clear of 255, the byte that marks a null record.
  if (memberCount < 0 || memberCount >= 250)
    throw BinaryFormatError("invalid member count " + std::to_string(memberCount) + " for a record header");
  WriteByte(static_cast<std::uint8_t>(memberCount));
}

void BinaryWriter::WriteLongText(std::string_view text) {
  // The complement form cannot carry this case: ~0 is -1, which reads back as null.
  if (text.empty()) {
    WriteInt32(0);
    return;
  }
  if (textForm_ == TextForm::Utf16) {
    // Converting checks the text as it goes: nothing is left for later.
    WriteUtf16Form(text);
    return;
  }
  if (deferTexts_) {
    // Taken before the header goes out, and size() includes staged bytes, so the offset is that of
    // the header. Short ASCII texts never get here; WriteText has already given them their true
    // length.
    deferredTexts_.push_back(size());
    WriteUtf8Form(text, 0);
    return;
  }
  std::size_t units = eng::Utf16LengthIfValid(text);
  // Declared outside the branch because `text` may view it until the bytes are written.
  std::string clean;
  if (units == std::string_view::npos) {
    clean = eng::SanitizeUtf8(text);
    text = clean;
    units = eng::Utf16Length(text);
  }
  WriteUtf8Form(text, units);
}

void BinaryWriter::WriteUtf8Form(std::string_view text, std::size_t units) {
  if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw BinaryFormatError("text too long for the binary object format");
  // For "é!", 3 bytes and 2 units, the headers are -4 and 2.
  WriteInt32(~static_cast<std::int32_t>(text.size()));
  WriteInt32(static_cast<std::int32_t>(units));
  WriteBytes(text.data(), text.size());
}

void BinaryWriter::WriteUtf16Form(std::string_view text) {
  // Every UTF-8 byte gives at most one UTF-16 unit, so a text this short always fits the header.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    const std::size_t units = eng::Utf16Length(text);
    if (units > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw BinaryFormatError("text too long for the binary object format");
  }
  const std::u16string units = eng::Utf8ToUtf16(text);  // ill-formed parts become U+FFFD
  WriteInt32(static_cast<std::int32_t>(units.size()));
  static_assert(std::endian::native == std::endian::little, "the format is little-endian");
  WriteBytes(units.data(), units.size() * sizeof(char16_t));
}

void BinaryWriter::WriteCount(std::int64_t count) {
  // Tested in 64 bits, before the cast could wrap a large size into a negative count.
  if (count < -1 || count > std::numeric_limits<std::int32_t>::max())
    throw BinaryFormatError("collection count out of range: " + std::to_string(count));
  WriteInt32(static_cast<std::int32_t>(count));
}

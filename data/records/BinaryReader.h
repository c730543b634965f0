#pragma once
// Reads values of the binary object format from a byte span. Every length and count is checked
// against the unread bytes before anything is allocated; any fault throws BinaryFormatError.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/records/BinaryFormatError.h"
#include "data/records/RecordField.h"

class BinaryReader {
 public:
  BinaryReader(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  explicit BinaryReader(std::span<const std::uint8_t> bytes) : p_(bytes.data()), n_(bytes.size()) {}

  std::size_t remaining() const { return n_ - pos_; }
  std::size_t position() const { return pos_; }

  std::uint8_t ReadByte() {
    Need(1);
    return p_[pos_++];
  }
  // Any byte other than 0 reads as true.
  bool ReadBool() { return ReadByte() != 0; }
  std::int32_t ReadInt32() { return ReadRaw<std::int32_t>(); }
  std::int64_t ReadInt64() { return ReadRaw<std::int64_t>(); }
  float ReadFloat() { return ReadRaw<float>(); }
  NullableText ReadText();
  // As ReadText, into `text`, keeping the memory it holds (reading into a reused record).
  void ReadTextInto(NullableText& text);
  // A dictionary key: a view of the bytes where they are well-formed UTF-8, else the repaired
  // text in `scratch`. A null key is refused.
  std::string_view ReadKeyText(std::string& scratch);
  // Count of a list or dictionary: -1 for null; otherwise at most the unread bytes.
  std::int32_t ReadCount();

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  // The next text: null, its bytes in place (`view`, well-formed UTF-8), or the text repaired or
  // converted from UTF-16 into `converted`.
  enum class TextRead : std::uint8_t { Null, InPlace, Converted };
  TextRead ReadTextParts(std::string_view& view, std::string& converted);

  void Need(std::size_t k) const {
    if (k > n_ - pos_) Fail("insufficient data");
  }
  template <typename T>
  T ReadRaw() {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian");
    Need(sizeof(T));
    T v;
    std::memcpy(&v, p_ + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }

  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
};

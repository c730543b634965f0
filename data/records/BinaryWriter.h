#pragma once
// Appends values in the binary object format: little-endian, unaligned, no padding.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "data/records/RecordField.h"

class BinaryWriter {
 public:
  BinaryWriter() { buf_.resize(256); }
  explicit BinaryWriter(std::size_t capacity) { buf_.resize(capacity < 16 ? 16 : capacity); }

  void WriteByte(std::uint8_t v) {
    Ensure(1);
    buf_[pos_++] = v;
  }
  void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
  void WriteInt32(std::int32_t v) { WriteRaw(&v, 4); }
  void WriteInt64(std::int64_t v) { WriteRaw(&v, 8); }
  void WriteFloat(float v) { WriteRaw(&v, 4); }
  // The member-count header of a record; 250 and above are reserved and refused.
  void WriteRecordHeader(int memberCount);
  void WriteNullRecord() { WriteByte(255); }
  // Null, empty, or the UTF-8 form; ill-formed UTF-8 is written with U+FFFD in its place.
  void WriteText(const NullableText& text);
  void WriteText(std::string_view text);
  // Count of a list or dictionary; -1 for null.
  void WriteCount(std::int64_t count);

  std::size_t size() const { return pos_; }
  std::vector<std::uint8_t> Take() {
    buf_.resize(pos_);
    pos_ = 0;
    return std::move(buf_);
  }

 private:
  void Ensure(std::size_t n) {
    if (pos_ + n > buf_.size()) Grow(n);
  }
  void Grow(std::size_t n);
  void WriteRaw(const void* p, std::size_t n) {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian");
    Ensure(n);
    std::memcpy(buf_.data() + pos_, p, n);
    pos_ += n;
  }

  std::vector<std::uint8_t> buf_;
  std::size_t pos_ = 0;
};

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
  BinaryWriter() : BinaryWriter(256) {}
  // `capacity`: the expected size, reserved at once (the output still grows past it).
  explicit BinaryWriter(std::size_t capacity) { out_.reserve(capacity); }

  void WriteByte(std::uint8_t v) {
    Room(1);
    stage_[staged_++] = v;
  }
  void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
  void WriteInt32(std::int32_t v) { WriteSmall(&v, 4); }
  void WriteInt64(std::int64_t v) { WriteSmall(&v, 8); }
  void WriteFloat(float v) { WriteSmall(&v, 4); }
  // The member-count header of a record; 250 and above are reserved and refused.
  void WriteRecordHeader(int memberCount);
  void WriteNullRecord() { WriteByte(255); }
  // Null, empty, or the UTF-8 form; ill-formed UTF-8 is written with U+FFFD in its place.
  void WriteText(const NullableText& text);
  void WriteText(std::string_view text);
  // Count of a list or dictionary; -1 for null.
  void WriteCount(std::int64_t count);
  // Bytes already in the format, as they are.
  void WriteBytes(const void* p, std::size_t n);

  std::size_t size() const { return out_.size() + staged_; }
  std::vector<std::uint8_t> Take() {
    Flush();
    return std::move(out_);
  }

 private:
  // Small values gather in a fixed buffer and reach the output in blocks: growing a
  // std::vector by resize() would zero every byte before it is written, a whole extra pass
  // over a large record.
  static constexpr std::size_t kStage = 512;

  void Room(std::size_t n) {
    if (staged_ + n > kStage) Flush();
  }
  void Flush() {
    out_.insert(out_.end(), stage_, stage_ + staged_);
    staged_ = 0;
  }
  void WriteSmall(const void* p, std::size_t n) {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian");
    Room(n);
    std::memcpy(stage_ + staged_, p, n);
    staged_ += n;
  }

  std::vector<std::uint8_t> out_;
  std::size_t staged_ = 0;
  std::uint8_t stage_[kStage];
};

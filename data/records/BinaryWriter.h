#pragma once
// Appends values in the binary object format: little-endian, unaligned, no padding.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "data/records/RecordField.h"

class BinaryWriter {
 public:
  BinaryWriter() : BinaryWriter(256) {}
  // `capacity`: the expected size, reserved at once (the output still grows past it).
  explicit BinaryWriter(std::size_t capacity) { out_.reserve(capacity); }
  // Writes into `buffer` (emptied first), keeping its memory when it is large enough.
  BinaryWriter(std::vector<std::uint8_t> buffer, std::size_t capacity) : out_(std::move(buffer)) {
    out_.clear();
    out_.reserve(capacity);
  }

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
  // Null, empty, or the text in the writer's form; ill-formed UTF-8 is written with U+FFFD in
  // its place.
  void WriteText(const NullableText& text) {
    if (!text) {
      WriteInt32(-1);
      return;
    }
    WriteText(std::string_view(*text));
  }
  void WriteText(std::string_view text) {
    // Most texts of a record are short and ASCII (ids, dates, keys): checked eight bytes a
    // step and written here, their UTF-16 length being their byte count.
    const std::size_t n = text.size();
    if (n - 1 < kShortText && textForm_ == TextForm::Utf8 && IsShortAscii(text.data(), n)) {
      Room(8 + n);
      const std::int32_t header[2] = {~static_cast<std::int32_t>(n), static_cast<std::int32_t>(n)};
      std::memcpy(stage_ + staged_, header, 8);
      std::memcpy(stage_ + staged_ + 8, text.data(), n);
      staged_ += 8 + n;
      return;
    }
    WriteLongText(text);
  }
  // The form of texts from now on: UTF-8 (the default) or UTF-16; a reader takes both.
  enum class TextForm : std::uint8_t { Utf8, Utf16 };
  void SetTextForm(TextForm form) { textForm_ = form; }
  TextForm textForm() const { return textForm_; }
  // Count of a list or dictionary; -1 for null.
  void WriteCount(std::int64_t count);
  // Bytes already in the format, as they are.
  void WriteBytes(const void* p, std::size_t n);

  std::size_t size() const { return out_.size() + staged_; }
  std::vector<std::uint8_t> Take() {
    Flush();
    return std::move(out_);
  }

  // From now on texts are copied as they are, their UTF-16 length left 0 and their UTF-8
  // check left for later (see RecordSnapshot): the owner of a record can take its bytes and
  // hand the scan of every text to another thread.
  void DeferTextChecks() { deferTexts_ = true; }
  // Where each text written since then starts (its header), in order.
  std::vector<std::size_t> TakeDeferredTexts() { return std::move(deferredTexts_); }

  // From now on records stored as `RecordRef<const T>` (never changed once stored) are kept by
  // reference, not written: the snapshot writes them later, on another thread.
  using WriteShared = void (*)(BinaryWriter&, const void*);
  using MeasureShared = std::size_t (*)(const void*);
  struct SharedRecord {
    std::size_t at;  // where its bytes belong
    std::shared_ptr<const void> record;
    WriteShared write;
    MeasureShared measure;
  };
  void ShareStoredOnce() { shareStoredOnce_ = true; }
  bool SharesStoredOnce() const { return shareStoredOnce_; }
  void ShareRecord(std::shared_ptr<const void> record, WriteShared write, MeasureShared measure) {
    shared_.push_back(SharedRecord{size(), std::move(record), write, measure});
  }
  std::vector<SharedRecord> TakeSharedRecords() { return std::move(shared_); }

 private:
  // Small values gather in a fixed buffer and reach the output in blocks: growing a
  // std::vector by resize() would zero every byte before it is written, a whole extra pass
  // over a large record.
  static constexpr std::size_t kStage = 512;

  // Texts of 1 to kShortText bytes take the inline route when they are ASCII.
  static constexpr std::size_t kShortText = 64;
  static_assert(8 + kShortText <= kStage, "a short text fits the stage");
  static bool IsShortAscii(const char* p, std::size_t n) {
    std::uint64_t any = 0, w = 0;
    if (n >= 8) {
      for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, 8);
        any |= w;
      }
      std::memcpy(&w, p + n - 8, 8);  // the last eight, overlapping
      any |= w;
    } else if (n >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      any = a | b;
    } else {
      any = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
            static_cast<unsigned char>(p[n - 1]);
    }
    return (any & 0x8080808080808080ull) == 0;
  }
  // Empty, UTF-16 form, deferred checks, long or not ASCII.
  void WriteLongText(std::string_view text);

  void Room(std::size_t n) {
    if (staged_ + n > kStage) Flush();
  }
  void Flush() {
    out_.insert(out_.end(), stage_, stage_ + staged_);
    staged_ = 0;
  }
  // Header (complement of the byte count, then the UTF-16 length) and the bytes.
  void WriteUtf8Form(std::string_view text, std::size_t units);
  // Header (the count of UTF-16 code units) and two little-endian bytes a unit.
  void WriteUtf16Form(std::string_view text);
  void WriteSmall(const void* p, std::size_t n) {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian");
    Room(n);
    std::memcpy(stage_ + staged_, p, n);
    staged_ += n;
  }

  std::vector<std::uint8_t> out_;
  std::size_t staged_ = 0;
  TextForm textForm_ = TextForm::Utf8;
  bool deferTexts_ = false;
  std::vector<std::size_t> deferredTexts_;
  bool shareStoredOnce_ = false;
  std::vector<SharedRecord> shared_;
  std::uint8_t stage_[kStage];
};

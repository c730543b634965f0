#pragma once
// A record's bytes in the binary object format, taken in two steps: SnapshotRecord() copies
// the record as it is now (on the thread that owns it, quickly: texts are copied but not
// scanned, and records that never change once stored are only referenced), Finish() (on any
// thread, later) checks the texts, writes the referenced records and gives exactly the bytes
// Serialize() gives for that state. A save takes the snapshot on the main thread and leaves
// the scan of every text byte and the copy of the purchase history to its worker.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/BinaryFormat.h"

class RecordSnapshot {
 public:
  RecordSnapshot() = default;
  RecordSnapshot(std::vector<std::uint8_t> bytes, std::vector<std::size_t> texts,
                 std::vector<BinaryWriter::SharedRecord> shared = {})
      : bytes_(std::move(bytes)), texts_(std::move(texts)), shared_(std::move(shared)) {}

  // Fills in the UTF-16 length of every text; ill-formed UTF-8 becomes U+FFFD as Serialize()
  // writes it. Throws BinaryFormatError where Serialize() would. The records kept by reference
  // are let go before it returns, so that changes made after it copy nothing.
  std::vector<std::uint8_t> Finish() &&;

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::size_t> texts_;  // where each non-empty text starts
  std::vector<BinaryWriter::SharedRecord> shared_;  // records kept by reference, in order
};

// `buffer`: memory to write into (a buffer of an earlier snapshot, already touched, so a large
// record is copied without fresh page faults).
template <StoredRecord T>
RecordSnapshot SnapshotRecord(const T* record, std::vector<std::uint8_t> buffer = {}) {
  BinaryWriter w(std::move(buffer), binfmt::MeasureRecord<true>(record));
  w.DeferTextChecks();
  w.ShareStoredOnce();
  binfmt::WriteRecord(w, record);
  auto texts = w.TakeDeferredTexts();
  auto shared = w.TakeSharedRecords();
  return RecordSnapshot(w.Take(), std::move(texts), std::move(shared));
}
template <StoredRecord T>
RecordSnapshot SnapshotRecord(const std::shared_ptr<T>& record, std::vector<std::uint8_t> buffer = {}) {
  return SnapshotRecord(record.get(), std::move(buffer));
}

// Feeds arbitrary bytes to the save-record reader: it must fail with BinaryFormatError or
// give a record that writes back to bytes that read back the same, and that a save's
// snapshot writes to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "data/records/PlayerData.h"
#include "data/records/RecordSnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<PlayerData> record;
  try {
    record = Deserialize<PlayerData>(std::span<const std::uint8_t>(data, size));
  } catch (const BinaryFormatError&) {
    return 0;
  }
  auto bytes = Serialize(record);
  auto again = Deserialize<PlayerData>(bytes);
  if (Serialize(again) != bytes) std::abort();
  if (SnapshotRecord(record).Finish() != bytes) std::abort();
  return 0;
}

#pragma once
// A seeded developer start: a player record written from a JSON file as the save of a profile
// that has none yet, so a run can start at a later point of the campaign (`dovaleth --player`).
#include <cstdint>
#include <filesystem>
#include <string>

class PlayerSeed {
 public:
  // The largest seed file read (a record with long lists stays far below it).
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

  // Reads the record from `file` in the records' JSON form and writes it as the save of the
  // current profile. Members the file leaves out take a new account's values (device id,
  // nickname, creation time); members of the record's parts it leaves out keep their defaults,
  // unknown members are ignored and a value of the wrong kind is refused with the member named.
  // A profile that already holds a save (main, temporary or backup file) is refused and nothing
  // is written. Returns an empty text on success, otherwise what went wrong.
  static std::string WriteIntoProfile(const std::filesystem::path& file);
};

/*
 * Turns a JSON seed file into a player save for a profile that has none. The file is checked and
 * read, laid over a new account, turned into a record and serialised in memory; the save is
 * written last, so an error in an earlier step returns before that write. The result is an empty
 * string on success, otherwise a message for the user.
 */
#include "tools/PlayerSeed.h"

#include <system_error>

#include "data/records/BinaryFormat.h"
#include "data/records/PlayerData.h"
#include "data/records/RecordJson.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/FileUtil.h"

std::string PlayerSeed::WriteIntoProfile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) return name + ": no such file";
  if (!std::filesystem::is_regular_file(status)) return name + ": not a regular file";
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return name + ": " + ec.message();
  // Checked before the file is read into memory; a file of exactly the limit passes.
  if (size > kMaxFileBytes) return name + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";

  const LocalDatabaseManager::Paths paths = LocalDatabaseManager::CurrentPaths();
  auto fs = LocalDatabaseManager::fileSystem();
  // A leftover temp or backup file also blocks the seed, even when the main save is gone.
  for (const auto& existing : {paths.main, paths.temp, paths.backup}) {
    if (fs->Exists(existing))
      return "the profile already holds a save (" + existing.string() + "); nothing written";
  }

  std::string error;
  auto text = eng::FileUtil::ReadAllText(file, &error);
  if (!text) return name + ": " + error;

  std::shared_ptr<PlayerData> record;
  try {
    const recjson::Json seed = recjson::ParseText(*text, PlayerData::RecordName);
    if (!seed.is_object()) return name + ": the seed is not a JSON object";
    // A new account's members, each one the seed names replaced by the seed's value.
    std::shared_ptr<PlayerData> fresh = LocalDatabaseManager::CreateNewAcc();
    if (!fresh) return "a new account could not be made";
    recjson::Json merged = RecordToJson(*fresh);
    // Only top-level members are merged: a nested object in the seed replaces the new account's
    // whole object, and inner fields it omits are not filled in from there.
    for (const auto& [member, value] : seed.items()) merged[member] = value;
    record = recjson::RecordFromObject<PlayerData>(merged, PlayerData::RecordName);
  } catch (const RecordJsonError& e) {
    return name + ": " + e.what();
  }
  if (!record) return name + ": the seed holds no record";

  std::vector<std::uint8_t> bytes;
  try {
    bytes = Serialize(record);
  } catch (const std::exception& e) {
    return std::string("the seed could not be serialised: ") + e.what();
  }
  const SaveResult written = LocalDatabaseManager::WriteSaveBytes(*fs, paths, bytes);
  if (!written.ok) return "the save could not be written: " + written.error;
  return {};
}

// The seeded developer start: a seed file becomes the save of a fresh profile, the boot loads
// it into the main menu, and a profile that already has a save, or a seed that is not a
// record, is refused with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/records/BinaryFormat.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/Application.h"
#include "tests/framework/shell/BootFixture.h"
#include "tools/PlayerSeed.h"

namespace {

// Binary mode keeps the bytes as stored, with no newline translation. A file that cannot be opened
// reads as an empty string.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PlayerSeedTest : public boot_test::BootWorld {
 protected:
  // Reuses one file name, so each call replaces the previous seed. The temporary stream closes at
  // the end of its statement, so the text is on disk before the path is returned.
  std::filesystem::path WriteSeed(const std::string& text) {
    const auto file = profile() / "seed.json";
    std::ofstream(file) << text;
    return file;
  }
  // Looks at all three save locations, so a write that stopped halfway, leaving just a temp or
  // backup file, counts as a save too.
  static bool AnySaveFile() {
    const auto paths = LocalDatabaseManager::CurrentPaths();
    return std::filesystem::exists(paths.main) || std::filesystem::exists(paths.temp) ||
           std::filesystem::exists(paths.backup);
  }
};

TEST_F(PlayerSeedTest, TheEra4SeedBootsToTheMainMenuAtTimelineOneEraFour) {
  const auto seed = eng::Application::assetsPath() / "dev" / "era4_player.json";
  // The seed has to become the save before Boot() runs, because the boot is what loads it.
  ASSERT_EQ(PlayerSeed::WriteIntoProfile(seed), "");
  Offline();
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  const auto& p = *DataManager::PlayerData;
  EXPECT_EQ(p.LevelSaveData->TimeLineId, 1);
  EXPECT_EQ(p.LevelSaveData->EraId, 4);
  EXPECT_EQ(p.LevelDisplay, 25);
  EXPECT_EQ(p.Currency->Cash, 25000);
  EXPECT_EQ(p.Currency->Gem, 1500);
  // Members the seed leaves out are a new account's, not blanks.
  EXPECT_FALSE(p.DeviceId.value_or("").empty());
  EXPECT_FALSE(p.CreateTimeString.value_or("").empty());
  EXPECT_EQ(p.NickName.value_or(""), "Seed_Era4");
}

TEST_F(PlayerSeedTest, AProfileWithASaveFileIsRefusedAndKeepsItsBytes) {
  const auto paths = LocalDatabaseManager::CurrentPaths();
  const auto seed = WriteSeed(R"({"LevelDisplay": 40})");
  // Any one of the three files is enough for a refusal, so each pass has exactly one of them
  // present.
  for (const auto& existing : {paths.main, paths.temp, paths.backup}) {
    SCOPED_TRACE(existing.filename().string());
    std::filesystem::create_directories(paths.folder);
    std::ofstream(existing, std::ios::binary) << "earlier bytes";
    const std::string error = PlayerSeed::WriteIntoProfile(seed);
    EXPECT_NE(error.find("already holds a save"), std::string::npos) << error;
    EXPECT_EQ(ReadWhole(existing), "earlier bytes");
    // The seed lies directly in profile(), outside the counted save folder, so the one file
    // expected here is the existing save.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(paths.folder)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "nothing else was written";
    // Without this the next pass would find two files and its count would fail.
    std::filesystem::remove(existing);
  }
}

TEST_F(PlayerSeedTest, ASeedThatIsNotARecordIsRefusedWithWhatIsWrong) {
  // Wrong types must be reported with the member's name: text or a fraction for an integer, an
  // array for an object. 4294967296 is 2 to the 32nd, one more than 32 bits can hold. The last
  // case nests 200 arrays to pass the depth limit.
  struct Case {
    std::string text;
    const char* error;  // part of the message
  } cases[] = {
      {R"({"LevelDisplay": "twelve"})", "LevelDisplay"},
      {R"({"Currency": {"Cash": 1.5}})", "Cash"},
      {R"({"LevelSaveData": [1, 4]})", "LevelSaveData"},
      {R"({"LevelDisplay": 4294967296})", "out of range"},
      {"not json", "not valid JSON"},
      {"", "not valid JSON"},
      {"null", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"LevelSaveData": )" + std::string(200, '[') + std::string(200, ']') + "}", "nested too deep"},
  };
  // Nothing is cleaned up between cases: a case that did write a save would also make the later
  // ones fail, since an existing save is refused with a different message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string error = PlayerSeed::WriteIntoProfile(WriteSeed(c.text));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(AnySaveFile());
  }
  EXPECT_NE(PlayerSeed::WriteIntoProfile(profile() / "missing.json").find("no such file"), std::string::npos);
  EXPECT_NE(PlayerSeed::WriteIntoProfile(profile()).find("not a regular file"), std::string::npos);
  EXPECT_FALSE(AnySaveFile());
}

TEST_F(PlayerSeedTest, UnknownMembersAreIgnoredAndTheSaveReadsBackAsTheSeed) {
  const auto seed = WriteSeed(R"({"//": "a note", "Unknown": {"x": [1]}, "LevelDisplay": 7,
                                  "Currency": {"Gem": 9}})");
  ASSERT_EQ(PlayerSeed::WriteIntoProfile(seed), "");
  // Reads the record straight from storage without a boot, so the values come from the written
  // file alone.
  auto record = LocalDatabaseManager::LoadPlayerData();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->LevelDisplay, 7);
  ASSERT_NE(record->Currency, nullptr);
  EXPECT_EQ(record->Currency->Gem, 9);
  // Currency is given with Gem only, so Cash stays at zero.
  EXPECT_EQ(record->Currency->Cash, 0);
}

}  // namespace

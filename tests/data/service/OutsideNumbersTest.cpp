// Numbers that come from outside the game (a save, a backend copy, a stand-in script, an input
// script) at the edge of their type: each is range-checked where it is read, so nothing counts
// on from it into a signed overflow (the sanitizer builds stop on one).
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/records/RecordJson.h"
#include "engine/input/NullInputBackend.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/sdk/StandIn.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

// One more than this overflows std::int32_t, so any code that counts on from it unchecked goes
// wrong at its first step.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class OutsideNumbersTest : public DataManagerTest {
 protected:
  // Validates `record` as the boot does and describes the position it ends at.
  static std::string Validated(std::shared_ptr<PlayerData> record) {
    // The record goes straight into the live pointer, so validation meets the numbers just as they
    // were given.
    DataManager::PlayerData = std::move(record);
    DataManager::ValidatePlayerData();
    const auto& p = *DataManager::PlayerData;
    std::string keys;
    // The rows show how a key is built: timeline 2 and era 3 give 2 * 10000 + 3 = 20003. With a
    // timeline or era of 2147483647 that sum would not fit an int.
    for (const auto& [key, level] : *p.LevelSaveData->TimelineEraReachedLevelDisplay)
      keys += " " + std::to_string(key);
    return "level " + std::to_string(p.LevelDisplay) + " at " + std::to_string(p.LevelSaveData->TimeLineId) + "," +
           std::to_string(p.LevelSaveData->EraId) + " keys" + keys;
  }
  static std::shared_ptr<PlayerData> Saved(std::int32_t level, std::int32_t timeline, std::int32_t era) {
    auto p = std::make_shared<PlayerData>();
    p->LevelDisplay = level;
    p->LevelSaveData = std::make_shared<LevelSaveData>();
    p->LevelSaveData->TimeLineId = timeline;
    p->LevelSaveData->EraId = era;
    return p;
  }
  // The text must be valid JSON, because parse throws on anything else. A field left out shows its
  // default: code 0, or a delay of 1 frame.
  static std::string Answer(const char* text) {
    eng::StandIn::Answer a;
    std::string error;
    if (!eng::StandIn::Answer::FromJson(nlohmann::json::parse(text), a, error)) return "refused: " + error;
    return "code " + std::to_string(a.code) + " after " + std::to_string(a.delayFrames);
  }
  // The name "s.json" is passed in only to appear in the error text, which is why the refusals in
  // the table begin with it.
  static std::string Script(const char* text) {
    eng::NullInputBackend backend;
    std::string error;
    if (!backend.LoadScriptText(text, "s.json", error)) return "refused: " + error;
    return "accepted";
  }
};

// Some rows sit exactly on a limit and must pass: 16777216 (2^24) delay frames, and frame
// 1073741824 (2^30). Others fit an int and are still refused, such as an `after` of 2147483647.
TEST_F(OutsideNumbersTest, EachSourceChecksItsNumbersWhereItReadsThem) {
  // Without a campaign the position cannot be moved: only the key that fits is recorded.
  ConfigHolder* holder = ConfigHolder::Instance();
  ASSERT_NE(holder, nullptr);
  holder->CampaignConfigSO = nullptr;
  const std::string maxLevel = std::to_string(DataManager::MaxLevelDisplay);
  // `read` is a function so that it runs inside the loop, after the campaign is removed and under
  // its row's trace.
  struct Row {
    const char* source;
    std::function<std::string()> read;
    std::string want;
  } rows[] = {
      {"save: LevelDisplay at the top", [] { return Validated(Saved(kMax, 1, 1)); },
       "level " + maxLevel + " at 1,1 keys 10001"},
      {"save: EraId at the top", [] { return Validated(Saved(3, 3, kMax)); }, "level 3 at 3," + std::to_string(kMax) + " keys"},
      {"save: TimeLineId at the top", [] { return Validated(Saved(3, kMax, 2)); }, "level 3 at " + std::to_string(kMax) + ",2 keys"},
      {"backend copy: LevelDisplay at the top",
       [] {
         // 2147483647 still fits the field, so the reader takes it and it is the validation that
         // brings the level down to MaxLevelDisplay.
         return Validated(RecordFromJsonText<PlayerData>(R"({"LevelDisplay": 2147483647, "LevelSaveData": {"TimeLineId": 2, "EraId": 3}})"));
       },
       "level " + maxLevel + " at 2,3 keys 20003"},
      {"stand-in: code 1e300", [] { return Answer(R"({"answer": "fail", "code": 1e300})"); }, "refused: code: expected a whole number"},
      {"stand-in: code past int", [] { return Answer(R"({"answer": "fail", "code": 2147483648})"); }, "refused: code: expected a whole number"},
      {"stand-in: code at the bottom", [] { return Answer(R"({"code": -2147483648})"); }, "code -2147483648 after 1"},
      {"stand-in: delayFrames at the top", [] { return Answer(R"({"delayFrames": 2147483647})"); }, "refused: delayFrames: expected a whole number"},
      {"stand-in: delayFrames at its limit", [] { return Answer(R"({"delayFrames": 16777216})"); }, "code 0 after 16777216"},
      {"stand-in: delaySeconds 1e300", [] { return Answer(R"({"delaySeconds": 1e300})"); }, "refused: delaySeconds"},
      {"input: after past int", [] { return Script(R"([{"after": 2147483648, "tap": [1, 2]}])"); }, "refused: s.json: events[0].after: 2147483648 is out of range"},
      {"input: after at the top of int", [] { return Script(R"([{"tap": [1, 2]}, {"after": 2147483647, "tap": [1, 2]}])"); }, "refused: s.json: events[1].after"},
      {"input: frame 2^40", [] { return Script(R"([{"frame": 1099511627776, "tap": [1, 2]}])"); }, "refused: s.json: events[0].frame: 1099511627776 is out of range"},
      {"input: frame at its limit", [] { return Script(R"([{"frame": 1073741824, "tap": [1, 2]}])"); }, "accepted"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    const std::string got = r.read();
    // Only the start of the text is compared, so a row can stop at "refused: delaySeconds" and
    // leave the rest of the message free. A failure prints the whole text.
    EXPECT_EQ(got.substr(0, r.want.size()), r.want) << got;
  }
}

}  // namespace

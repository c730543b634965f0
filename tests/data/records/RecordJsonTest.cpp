/*
 * Turns player records into JSON text and back, and pins down what the reader accepts, adjusts or
 * refuses. RecordToJsonText writes a record, and RecordFromJsonText builds a new one in which
 * members absent from the text keep their constructor values. Text that does not fit the record
 * throws RecordJsonError, while a bare null gives a null pointer. Dictionaries have rules of their
 * own for order and repeated keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/records/PlayerData.h"
#include "data/records/RecordJson.h"
#include "engine/reflect/FieldCodecs.h"
#include "support/SamplePlayerData.h"

TEST(RecordJson, PlayerDataRoundTripsThroughJson) {
  auto sample = testing_support::MakeSamplePlayerData();
  auto text = RecordToJsonText(*sample);
  auto back = RecordFromJsonText<PlayerData>(text);
  ASSERT_TRUE(back);
  // Comparing serialized bytes covers everything Serialize writes, without naming the members one
  // by one.
  EXPECT_EQ(Serialize(back), Serialize(sample));
  auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["NickName"], *sample->NickName);
  EXPECT_TRUE(j["NewFrameOwnedList"].is_null());
  // Integer keys become strings such as "3", while enumeration keys are written by name, like
  // GoldKey below.
  EXPECT_EQ(j["OwnedHeroList"]["3"]["Level"], 3);
  EXPECT_EQ(j["TicketDataList"]["GoldKey"]["MaxTicket"], 5);
  EXPECT_EQ(j["PetData"]["PetShopPurchaseCount"]["FreeDailyEgg"], 1);
  // Members come in declaration order.
  EXPECT_EQ(text.rfind("{\"DeviceId\":", 0), 0u);
}

TEST(RecordJson, AbsentMembersKeepConstructorValues) {
  auto p = RecordFromJsonText<PlayerData>(R"({"LevelDisplay": 5, "Unknown": [1,2]})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->LevelDisplay, 5);
  EXPECT_EQ(p->NewHeroBoostId, -1);
  // The constructor creates this nested record, so it is present although the text does not
  // mention it.
  EXPECT_TRUE(p->LevelSaveData);
  EXPECT_EQ(RecordFromJsonText<PlayerData>("null"), nullptr);
  // Enumeration keys by number are accepted too.
  auto q = RecordFromJsonText<PlayerData>(R"({"TicketDataList": {"1": {"CurrentQuantity": 3}}})");
  EXPECT_EQ(q->TicketDataList->at(TicketType::GreenKey)->CurrentQuantity, 3);
}

TEST(RecordJson, ValuesOfTheWrongKindFail) {
  // 4294967296 is 2^32, one more than 32 bits can hold; cut down to 32 bits it would silently
  // become 0, so it has to be refused.
  const char* bad[] = {
      "not json",
      "[1,2]",
      R"({"LevelDisplay": "five"})",
      R"({"LevelDisplay": null})",
      R"({"LevelDisplay": 1.5})",
      R"({"LevelDisplay": 4294967296})",
      R"({"IsNative": 1})",
      R"({"NickName": 5})",
      R"({"OwnedHeroList": {"x": null}})",
      R"({"TicketDataList": {"Purple": null}})",
      R"({"AvatarOwnedList": {"a": 1}})",
      R"({"Currency": [1]})",
  };
  for (const char* text : bad) EXPECT_THROW(RecordFromJsonText<PlayerData>(text), RecordJsonError) << text;
}

// A record with a non-finite float must still make a backend copy that reads back, and copies
// written earlier with null in its place must be readable too.
TEST(RecordJson, NonFiniteFloatsRoundTripAsFiniteValues) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  // JSON has no NaN or infinity, so NaN comes back as 0 and an infinity as the largest float of
  // its sign. The expected value could not be NaN in any case, as NaN compares unequal even to
  // itself.
  struct Case {
    float stored, readBack;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.f}, {kInf, kMax}, {-kInf, -kMax}, {2.5f, 2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    auto p = testing_support::MakeSamplePlayerData();
    // One float sits in the record itself and the other two in nested records, so the conversion
    // has to work at both depths.
    p->TimePlayInGame = c.stored;
    p->LevelSaveData->Milestone = c.stored;
    p->PetData->ShopPetRewardMultiplier = c.stored;
    auto back = RecordFromJsonText<PlayerData>(RecordToJsonText(*p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TimePlayInGame, c.readBack);
    EXPECT_EQ(back->LevelSaveData->Milestone, c.readBack);
    EXPECT_EQ(back->PetData->ShopPetRewardMultiplier, c.readBack);
  }
  // A null float reads as 0, whereas a null for the integer LevelDisplay is refused.
  auto old = RecordFromJsonText<PlayerData>(R"({"TimePlayInGame": null, "LevelSaveData": {"Milestone": null}})");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->TimePlayInGame, 0.f);
  EXPECT_EQ(old->LevelSaveData->Milestone, 0.f);
  // 1e300 fits a double but is far above the float maximum of about 3.4e38, so it is clamped and
  // not refused.
  auto huge = RecordFromJsonText<PlayerData>(R"({"TimePlayInGame": 1e300})");
  EXPECT_EQ(huge->TimePlayInGame, kMax);
}

// A dictionary keeps the order of the text it was read from and is written back in it, at any
// size; a key given twice takes its last value in its first place, and two texts of one key
// are refused.
TEST(RecordJson, DictionariesKeepTheirOrderAndRepeatedKeysAreSettled) {
  std::string text = R"({"LevelSaveData": {"TimelineEraReachedLevelDisplay": {)";
  std::vector<std::int32_t> keys;
  // 1000003 is prime, so the keys are all different, and the largest product, 49999 * 7919 =
  // 395942081, fits an int. The keys climb 1, 7920, 15839 and so on to 997795, then fall back to
  // 5711.
  for (int i = 0; i < 50000; ++i) keys.push_back((i * 7919) % 1000003 + 1);  // no sorted order
  for (std::size_t i = 0; i < keys.size(); ++i)
    text += (i ? "," : "") + ("\"" + std::to_string(keys[i]) + "\":" + std::to_string(i % 97));
  text += "}}}";
  auto p = RecordFromJsonText<PlayerData>(text);
  ASSERT_TRUE(p);
  const auto& reached = *p->LevelSaveData->TimelineEraReachedLevelDisplay;
  // Stopping on a size mismatch keeps keys[i] in the loop below within bounds.
  ASSERT_EQ(reached.size(), keys.size());
  std::size_t i = 0;
  for (const auto& [k, v] : reached) {
    ASSERT_EQ(k, keys[i]) << i;
    ASSERT_EQ(v, static_cast<std::int32_t>(i % 97)) << i;
    ++i;
  }
  // The nested record is written on its own here; its dictionary must begin with "1":0 and
  // "7920":1.
  const std::string written = RecordToJsonText(*p->LevelSaveData);
  EXPECT_NE(written.find(R"("TimelineEraReachedLevelDisplay":{")" + std::to_string(keys[0]) + "\":0,\"" +
                         std::to_string(keys[1]) + "\":1,"),
            std::string::npos);

  // In the first row the second "30" changes the value from 1 to 3 but stays ahead of 20. In the
  // second row "30" and "030" are different texts that both parse to 30, so the whole text is
  // refused.
  struct Case {
    const char* text;
    std::vector<std::pair<std::int32_t, std::int32_t>> want;  // empty: refused
  } cases[] = {
      {R"({"TimelineEraReachedLevelDisplay": {"30": 1, "20": 2, "30": 3}})", {{30, 3}, {20, 2}}},
      {R"({"TimelineEraReachedLevelDisplay": {"30": 1, "030": 2}})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.want.empty()) {
      EXPECT_THROW(RecordFromJsonText<LevelSaveData>(c.text), RecordJsonError);
      continue;
    }
    auto level = RecordFromJsonText<LevelSaveData>(c.text);
    ASSERT_TRUE(level);
    std::vector<std::pair<std::int32_t, std::int32_t>> got;
    for (const auto& [k, v] : *level->TimelineEraReachedLevelDisplay) got.emplace_back(k, v);
    EXPECT_EQ(got, c.want);
  }
  // Of a member given twice, the last counts.
  EXPECT_EQ(RecordFromJsonText<PlayerData>(R"({"LevelDisplay": 4, "LevelDisplay": 9})")->LevelDisplay, 9);
}

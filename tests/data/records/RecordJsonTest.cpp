#include <gtest/gtest.h>

#include "data/records/PlayerData.h"
#include "data/records/RecordJson.h"
#include "support/SamplePlayerData.h"

TEST(RecordJson, PlayerDataRoundTripsThroughJson) {
  auto sample = testing_support::MakeSamplePlayerData();
  auto text = RecordToJsonText(*sample);
  auto back = RecordFromJsonText<PlayerData>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(Serialize(back), Serialize(sample));
  auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["NickName"], *sample->NickName);
  EXPECT_TRUE(j["NewFrameOwnedList"].is_null());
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
  EXPECT_TRUE(p->LevelSaveData);
  EXPECT_EQ(RecordFromJsonText<PlayerData>("null"), nullptr);
  // Enumeration keys by number are accepted too.
  auto q = RecordFromJsonText<PlayerData>(R"({"TicketDataList": {"1": {"CurrentQuantity": 3}}})");
  EXPECT_EQ(q->TicketDataList->at(TicketType::GreenKey)->CurrentQuantity, 3);
}

TEST(RecordJson, ValuesOfTheWrongKindFail) {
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

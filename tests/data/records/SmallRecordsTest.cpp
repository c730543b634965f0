#include <gtest/gtest.h>

#include "data/records/Currency.h"
#include "data/records/Price.h"
#include "data/records/RewardItem.h"

TEST(SmallRecords, NewValuesAreZero) {
  RewardItem r;
  EXPECT_EQ(r.RewardType, RewardType::None);
  EXPECT_EQ(r.ItemId, 0);
  EXPECT_EQ(r.Quantity, 0);
  EXPECT_EQ(Price{}, (Price{0, 0, 0, 0, 0, 0, 0}));
  // The two names of kind 26 are one kind.
  EXPECT_EQ(RewardType::ArenaPass, RewardType::ChallengePoint);
  EXPECT_EQ(static_cast<int>(RewardType::PetEgg), 25);
}

TEST(SmallRecords, NewCurrencyIsHeaderAndFortyZeroBytes) {
  auto bytes = Serialize(Currency{});
  std::vector<std::uint8_t> want(41, 0);
  want[0] = 0x0A;
  EXPECT_EQ(bytes, want);
  Currency c;
  c.Cash = 5;
  c.ChallengePoint = -2;
  auto back = Deserialize<Currency>(Serialize(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Cash, 5);
  EXPECT_EQ(back->ChallengePoint, -2);
}

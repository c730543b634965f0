#pragma once
// The badge keys: each names one thing the player can claim, buy or upgrade.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class NotifyKeyName : std::int32_t {
  None = 0,
  FreeGem = 1,
  DailyGift = 2,
  Profile = 3,
  FreePetFeed = 4,
  SummonPet = 5,
  BattlePass = 6,
  FreePetEgg = 7,
  HeroAds = 8,
  HeroUpgradable = 9,
  HeroPurchasable = 10,
  ArenaPass = 11,
};
ENG_ENUM_TABLE(NotifyKeyName, None, FreeGem, DailyGift, Profile, FreePetFeed, SummonPet, BattlePass, FreePetEgg,
               HeroAds, HeroUpgradable, HeroPurchasable, ArenaPass)

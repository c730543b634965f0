#pragma once
// The kind of a reward. ArenaPass and ChallengePoint share the value 26: to every switch and
// comparison they are one kind, and stored data cannot tell them apart.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class RewardType : std::int32_t {
  None = 0,
  Cash = 1,
  RemoveAds = 2,
  Gem = 3,
  Frame = 4,
  Avatar = 5,
  Energy = 6,
  EnergyCapacity = 7,
  EnergyRecharge = 8,
  GemStartLevel = 9,
  GemStartEra = 10,
  Trophy = 11,
  Gun = 12,
  BPKey = 13,
  SkipAds = 14,
  Ticket = 15,
  ChallengeToken = 16,
  TicketCapacity = 17,
  TicketRecharge = 18,
  PetFragment = 19,
  PetPack = 20,
  PetFeed = 21,
  PetSlot = 22,
  ShopPetRewardMultiplier = 23,
  ChallengeTowerRewardMultiplier = 24,
  PetEgg = 25,
  ArenaPass = 26,
  ChallengePoint = 26,
};

ENG_ENUM_TABLE(RewardType, None, Cash, RemoveAds, Gem, Frame, Avatar, Energy, EnergyCapacity, EnergyRecharge,
               GemStartLevel, GemStartEra, Trophy, Gun, BPKey, SkipAds, Ticket, ChallengeToken, TicketCapacity,
               TicketRecharge, PetFragment, PetPack, PetFeed, PetSlot, ShopPetRewardMultiplier,
               ChallengeTowerRewardMultiplier, PetEgg, ArenaPass, ChallengePoint)

/*
 * Gives each sound effect a fixed number and then lists the same names again for the engine's enum
 * table.
 */
#pragma once
// The game's named sound effects: the keys of the sound table. Each has a file of the same name
// in assets/audio/.
#include <cstdint>

#include "engine/core/EnumTable.h"

// The numbers are written out, so adding or moving an entry does not shift the others. They run
// from 0 to 32 without gaps, and the next free one is 33.
enum class AudioClipName : std::int32_t {
  None = 0,
  SFX_CharacterAttack = 1,
  SFX_CharacterDie = 2,
  SFX_ButtonClick = 3,
  SFX_ButtonClose = 4,
  SFX_CardUpgrade = 5,
  SFX_Impact = 6,
  SFX_Impact_1 = 7,
  SFX_Ingame_Hero_Upgrade = 8,
  SFX_Ingame_Capacity_LevelUp = 9,
  SFX_MoneyCollect = 10,
  SFX_Level_Complete = 11,
  SFX_FlyCoin = 12,
  SFX_TriggerWheel = 13,
  SFX_DropCard = 14,
  SFX_Timeline_new = 15,
  SFX_Firework = 16,
  SFX_TowerDestroy = 17,
  SFX_RateUs = 18,
  SFX_FeatureUnlock = 19,
  SFX_Samurai_Attack = 20,
  SFX_Thunder_Attack = 21,
  // The spelling is part of the key: renaming an entry also means renaming its audio file.
  SFX_Fireword_Oneshot = 22,
  SFX_Punch_Attack = 23,
  SFX_Scientist_Attack = 24,
  SFX_Break_Gate = 25,
  SFX_KeyBP = 26,
  SFX_SpinHero = 27,
  SFX_HeroSelected = 28,
  SFX_Gacha = 29,
  SFX_Boss_Attack = 30,
  SFX_Chainsaw_Impact = 31,
  SFX_Wind_Impact = 32,
};

// Names are listed in the order of their values; a new sound has to be added here as well as in
// the enum.
ENG_ENUM_TABLE(AudioClipName, None, SFX_CharacterAttack, SFX_CharacterDie, SFX_ButtonClick, SFX_ButtonClose,
               SFX_CardUpgrade, SFX_Impact, SFX_Impact_1, SFX_Ingame_Hero_Upgrade, SFX_Ingame_Capacity_LevelUp,
               SFX_MoneyCollect, SFX_Level_Complete, SFX_FlyCoin, SFX_TriggerWheel, SFX_DropCard, SFX_Timeline_new,
               SFX_Firework, SFX_TowerDestroy, SFX_RateUs, SFX_FeatureUnlock, SFX_Samurai_Attack, SFX_Thunder_Attack,
               SFX_Fireword_Oneshot, SFX_Punch_Attack, SFX_Scientist_Attack, SFX_Break_Gate, SFX_KeyBP,
               SFX_SpinHero, SFX_HeroSelected, SFX_Gacha, SFX_Boss_Attack, SFX_Chainsaw_Impact, SFX_Wind_Impact)

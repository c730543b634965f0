#pragma once
// The named sound effects; the keys of the sound table. Each name N is the clip file
// SFX_N under assets/audio/.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(AudioClipName, std::int32_t, None = 0, Boss_Attack, Break_Gate, ButtonClick, ButtonClose, CardUpgrade, Chainsaw_Impact, CharacterAttack, CharacterDie, DropCard, FeatureUnlock, Fireword_Oneshot, Firework, FlyCoin, Gacha, HeroSelected, Impact, Impact_1, Ingame_Capacity_LevelUp, Ingame_Hero_Upgrade, KeyBP, Level_Complete, MoneyCollect, Punch_Attack, RateUs, Samurai_Attack, Scientist_Attack, SpinHero, Thunder_Attack, Timeline_new, TowerDestroy, TriggerWheel, Wind_Impact)

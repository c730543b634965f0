#pragma once
// What a tutorial step highlights.
#include <cstdint>

enum class HighLightElementType : std::int32_t { None = 0, UpgradeHeroButton = 1, ChallengeToggle = 2, HeroToggle = 3 };

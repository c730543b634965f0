#pragma once
// The hero as the trial and the offer popups present it: name and icon, skill name, icon and
// description, and the two "try" lines ("ui_hero_try_des_1" with hero and skill name,
// "ui_hero_try_des_2" with the hero name). Every text and image is optional.
#include "data/config/AllHeroesDataSO.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

struct HeroPitch {
  eng::Text* name = nullptr;
  eng::Text* skillName = nullptr;
  eng::Text* skillDescription = nullptr;
  eng::Text* tryLine1 = nullptr;
  eng::Text* tryLine2 = nullptr;
  eng::Image* icon = nullptr;
  eng::Image* skillIcon = nullptr;

  // Nothing for no hero; the skill's parts stay as they are when the skill is not configured.
  void Show(const HeroBasicInfo* hero) const;
};

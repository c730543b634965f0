/*
 * Fills whichever texts and images the popup supplies with one hero's localized name, skill and
 * try lines.
 */
#include "ui/screens/heroes/HeroPitch.h"

#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/HeroSkillDataSO.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"

void HeroPitch::Show(const HeroBasicInfo* hero) const {
  if (!hero) return;
  const std::string heroName = TextUtility::GetI2(hero->NameText);
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto skills = holder ? holder->GetHeroSkillData() : nullptr;
  const SkillInfo* skill = skills ? skills->GetSkillById(hero->SkillID) : nullptr;
  // Without a configured skill the title is empty, and the first try line is still written with
  // that empty title.
  const std::string skillTitle = skill ? TextUtility::GetI2(skill->Name) : std::string();
  if (name) name->SetText(heroName);
  // The image is enabled only if an address is set and SetSprite reports success, so a failed load
  // hides the icon instead of leaving the former hero's picture. The skill icon follows the same
  // rule.
  if (icon) icon->SetEnabled(hero->HeroIcon.IsSet() && icon->SetSprite(hero->HeroIcon.Address));
  if (skill) {
    if (skillIcon) skillIcon->SetEnabled(skill->Icon.IsSet() && skillIcon->SetSprite(skill->Icon.Address));
    if (skillDescription) skillDescription->SetText(TextUtility::GetI2(skill->Description));
    if (skillName) skillName->SetText(skillTitle);
  }
  if (tryLine1) tryLine1->SetText(TextUtility::GetI2Format("ui_hero_try_des_1", {heroName, skillTitle}));
  if (tryLine2) tryLine2->SetText(TextUtility::GetI2Format("ui_hero_try_des_2", {heroName}));
}

#include "ui/screens/heroes/UIPopupHeroTrial.h"

#include "data/config/ConfigHolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/HeroShopRules.h"

namespace {

void CloseTop() {
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
}

}  // namespace

void UIPopupHeroTrial::Fields(eng::FieldTable<UIPopupHeroTrial>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, tryButton, closeButtons, heroNameText, heroSkillNameText, skillDescriptionText, packDescriptionText_1,
                 packDescriptionText_2, heroIcon, heroSkillIcon);
}

void UIPopupHeroTrial::Awake() {
  if (tryButton) listeners_.emplace_back(tryButton, tryButton->onClick.AddListener(this, [this] { OnTryClicked(); }));
  for (auto& b : closeButtons)
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [] { CloseTop(); }));
}

void UIPopupHeroTrial::OnDestroy() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  listeners_.clear();
}

const HeroBasicInfo* UIPopupHeroTrial::HeroInfo() const { return heroId_ < 0 ? nullptr : HeroShopRules::Hero(heroId_); }

void UIPopupHeroTrial::InitLayer(const HeroBasicInfo* hero) {
  heroId_ = hero ? hero->ID : -1;
  if (!hero) return;
  const std::string name = TextUtility::GetI2(hero->NameText);
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto skills = holder ? holder->GetHeroSkillData() : nullptr;
  const SkillInfo* skill = skills ? skills->GetSkillById(hero->SkillID) : nullptr;
  const std::string skillName = skill ? TextUtility::GetI2(skill->Name) : std::string();
  if (heroNameText) heroNameText->SetText(name);
  if (eng::Image* i = heroIcon.Get()) i->SetEnabled(hero->HeroIcon.IsSet() && i->SetSprite(hero->HeroIcon.Address));
  if (skill) {
    if (eng::Image* i = heroSkillIcon.Get()) i->SetEnabled(skill->Icon.IsSet() && i->SetSprite(skill->Icon.Address));
    if (skillDescriptionText) skillDescriptionText->SetText(TextUtility::GetI2(skill->Description));
    if (heroSkillNameText) heroSkillNameText->SetText(skillName);
  }
  if (packDescriptionText_1) packDescriptionText_1->SetText(TextUtility::GetI2Format("ui_hero_try_des_1", {name, skillName}));
  if (packDescriptionText_2) packDescriptionText_2->SetText(TextUtility::GetI2Format("ui_hero_try_des_2", {name}));
}

void UIPopupHeroTrial::OnTryClicked() {
  if (const HeroBasicInfo* hero = HeroInfo()) GameEventBus::OnAcceptTrialOffer.Invoke(hero);
  CloseTop();
}

/*
 * Shows a trial hero and announces the player's acceptance. InitLayer stores the hero's id and
 * fills the widgets through HeroPitch; the try button looks the hero up again by that id, raises
 * the event and closes the top layer group. The close buttons skip the event.
 */
#include "ui/screens/heroes/UIPopupHeroTrial.h"

#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/HeroPitch.h"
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
  // Each handle goes back to the button it came from, unless that button is already gone.
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  listeners_.clear();
}

const HeroBasicInfo* UIPopupHeroTrial::HeroInfo() const { return heroId_ < 0 ? nullptr : HeroShopRules::Hero(heroId_); }

void UIPopupHeroTrial::InitLayer(const HeroBasicInfo* hero) {
  // No hero is stored as -1, which HeroInfo turns back into null.
  heroId_ = hero ? hero->ID : -1;
  HeroPitch{heroNameText.Get(), heroSkillNameText.Get(), skillDescriptionText.Get(), packDescriptionText_1.Get(),
            packDescriptionText_2.Get(), heroIcon.Get(), heroSkillIcon.Get()}
      .Show(hero);
}

void UIPopupHeroTrial::OnTryClicked() {
  // If the id no longer yields a hero, no event is sent, but the popup still closes.
  if (const HeroBasicInfo* hero = HeroInfo()) GameEventBus::OnAcceptTrialOffer.Invoke(hero);
  CloseTop();
}

#pragma once
// The squad screen's hero panel: the card list beside the detail display, with the selected
// hero's model behind. Opening it selects a hero, moves the camera to the hero shop and, outside
// the hero-shop tutorial, may offer the next hero's pack.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/PanelBase.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class HeroOfferPackButton;
class UIHeroCardManager;
class UIHeroInfoDisplay;

class UIHeroPanel : public PanelBase {
 public:
  eng::Ref<UIHeroCardManager> uiHeroCardManager;
  eng::Ref<UIHeroInfoDisplay> heroInfoDisplay;
  eng::Ref<HeroOfferPackButton> offerButton;
  eng::Ref<eng::GameObject> shopLockGO;
  eng::Ref<eng::Text> lockTxt;
  std::int32_t heroIdDefault = 3;

  static void Fields(eng::FieldTable<UIHeroPanel>& t);

  void SetActive(bool isActive) override { SetActive(isActive, -1); }
  void SetActive(bool isActive, std::int32_t heroId);
  void CheckAndShowOfferHero();

  // Shows the hero-shop lock over `lockObject` while the shop is locked, naming the timeline
  // that unlocks it in `lockText` (shared with the stand-alone hero shop).
  static void ShowShopLock(eng::GameObject* lockObject, eng::Text* lockText);
};

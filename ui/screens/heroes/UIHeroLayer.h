#pragma once
// The stand-alone hero shop: the hero panel's card list and detail display as a screen of its
// own, opening on hero 0.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class UIFunctionLockElement;
class UIHeroCardManager;
class UIHeroInfoDisplay;

class UIHeroLayer : public LayerBase {
 public:
  eng::Ref<UIHeroCardManager> uiHeroCardManager;
  eng::Ref<UIHeroInfoDisplay> heroInfoDisplay;
  eng::Ref<eng::GameObject> shopLockGO;
  eng::Ref<eng::Text> lockTxt;
  eng::Ref<UIFunctionLockElement> lockElement;

  static void Fields(eng::FieldTable<UIHeroLayer>& t);
  using LayerBase::InitData;
  void InitData() override;
  void ShowLayerAsync() override;
  // As the hero panel's offer, without requiring the hero to be sold in the shop.
  void CheckAndShowOfferHero();
};

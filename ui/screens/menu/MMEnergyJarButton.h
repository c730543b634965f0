#pragma once
// The energy-jar button of the main menu: the jar's fill as "count/capacity", the target of
// the spent heart's flight, and the opener of the jar popup. Hidden while the jar's feature
// is locked.
#include <optional>
#include <string>

#include "data/config/IAPProductSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

class MMEnergyJarButton : public eng::Component {
 public:
  IAPCategory iapCategory = IAPCategory::EnergyJarPack;
  eng::Ref<eng::Button> button;
  eng::Ref<eng::Text> countText;

  static void Fields(eng::FieldTable<MMEnergyJarButton>& t);
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  virtual void OnMainMenuInit();
  virtual void OnButtonClick();
  void UpdateText();
  // A bought jar: its grant is applied by the next frame.
  void ActionRewardIAPComplete();
  eng::RectTransform* GetEnergyJarButtonRectTransform();
  // The jar product, once found (its first reward's quantity is the jar's capacity). A copy:
  // a content update may replace the catalogue it came from.
  const std::optional<IAPProduct>& EnergyJarProduct() const { return energyJarProduct_; }

 private:
  std::optional<IAPProduct> energyJarProduct_;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};

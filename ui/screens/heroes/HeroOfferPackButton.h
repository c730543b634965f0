#pragma once
// The hero panel's button to the offer pack of the first hero the player could buy next; hidden
// when every such hero is owned.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {
class Button;
}
enum class IAPCategory;

class HeroOfferPackButton : public eng::Component {
 public:
  eng::Ref<eng::Button> offerPackButton;
  std::int32_t offerCategory = 0;

  static void Fields(eng::FieldTable<HeroOfferPackButton>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void CheckShowOfferButton();
  void CheckShowOfferButton(std::int32_t) { CheckShowOfferButton(); }
  void OnClick();

 private:
  bool subscribed_ = false;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};

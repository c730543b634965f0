#pragma once
// Tells the player a hero can now be unlocked by watching ads, and leads to its card on the
// squad screen.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UIPopupUnlockHeroWithAds : public LayerBase, public ILayerData<std::int32_t> {
 public:
  eng::Ref<eng::Text> heroNameText;
  eng::Ref<eng::Text> heroSkillNameText;
  eng::Ref<eng::Text> skillDescriptionText;
  eng::Ref<eng::Text> watchAdsText;
  eng::Ref<eng::Image> heroIcon;
  eng::Ref<eng::Image> heroSkillIcon;
  eng::Ref<eng::Button> squadButton;
  std::int32_t heroId = -1;

  static void Fields(eng::FieldTable<UIPopupUnlockHeroWithAds>& t);
  void Awake() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData(std::int32_t id) override;
  void OnSquadButtonClicked();

 private:
  bool subscribed_ = false;
  eng::UIEvent<>::Handle squadHandle_ = 0;
};

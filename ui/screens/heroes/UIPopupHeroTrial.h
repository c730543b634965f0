#pragma once
// Offers a hero for one campaign run: its name, skill and what the trial gives.
#include <vector>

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
struct HeroBasicInfo;

class UIPopupHeroTrial : public LayerBase, public ILayerInit<const HeroBasicInfo*> {
 public:
  eng::Ref<eng::Button> tryButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;
  eng::Ref<eng::Text> heroNameText;
  eng::Ref<eng::Text> heroSkillNameText;
  eng::Ref<eng::Text> skillDescriptionText;
  eng::Ref<eng::Text> packDescriptionText_1;
  eng::Ref<eng::Text> packDescriptionText_2;
  eng::Ref<eng::Image> heroIcon;
  eng::Ref<eng::Image> heroSkillIcon;

  static void Fields(eng::FieldTable<UIPopupHeroTrial>& t);
  void Awake() override;
  void OnDestroy() override;

  void InitLayer(const HeroBasicInfo* hero) override;
  void OnTryClicked();
  // The hero shown, or null.
  const HeroBasicInfo* HeroInfo() const;

 private:
  // By id: the catalogue may be replaced while the popup is open.
  std::int32_t heroId_ = -1;
  std::vector<std::pair<eng::Ref<eng::Button>, eng::UIEvent<>::Handle>> listeners_;
};

#pragma once
// The main menu's campaign caption: level, timeline number, era name and picture; a tap opens
// the timeline layer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
struct EraDataSO;
struct TimelineDataSO;

class UIMainMenuTimeLine : public eng::Component {
 public:
  eng::Ref<eng::Text> levelTxt;
  eng::Ref<eng::Text> timelineTxt;
  eng::Ref<eng::Text> eraNameTxt;
  eng::Ref<eng::Image> eraBackgroundImg;
  eng::Ref<eng::Button> showTLButton;

  static void Fields(eng::FieldTable<UIMainMenuTimeLine>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupData();
  void UpdateUI(const TimelineDataSO& timeline, const EraDataSO& era);
  void OnShowTimelineButtonClicked();
  void OnLanguageChanged(std::string) { SetupData(); }
};

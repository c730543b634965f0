#pragma once
// A second row kind for the battle-pass track: a level with a free and a premium button and
// their images. It takes a milestone record and claims nothing; the track lays out its rows
// with UIBPMilestoneItem.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/placeholder/IFS_Types.h"

class BattlePassItem : public eng::Component, public IDataLoader {
 public:
  eng::Ref<eng::Button> freeButton;
  eng::Ref<eng::Button> premiumButton;
  eng::Ref<eng::Image> freeImage;
  eng::Ref<eng::Image> premiumImage;
  eng::Ref<eng::Text> levelText;

  static void Fields(eng::FieldTable<BattlePassItem>& t) {
    ENG_FIELD_LIST(t, freeButton, premiumButton, freeImage, premiumImage, levelText);
  }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  // Accepts a milestone record (BPMilestoneData) and leaves the row as it is.
  eng::Task<void> SetupData(std::any data) override;
  void OnFreeButtonClicked() {}
  void OnPremiumButtonClicked() {}

 private:
  eng::UIEvent<>::Handle freeHandle_ = 0;
  eng::UIEvent<>::Handle premiumHandle_ = 0;
};

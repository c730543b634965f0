/*
 * Declares a layer with one button, a chapter text and a background image, which are filled by
 * InitData and wired up by Awake.
 */
#pragma once
// Announces a new battle-pass season and leads to the battle-pass screen.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"

class UIPopupNewBPSeason : public LayerBase {
 public:
  eng::Ref<eng::Button> exploreBtn;
  eng::Ref<eng::Text> chapterText;
  eng::Ref<eng::Image> bgImage;

  static void Fields(eng::FieldTable<UIPopupNewBPSeason>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, exploreBtn, chapterText, bgImage);
  }
  void Awake() override;
  void OnDestroy() override;
  void InitData() override;
  void OnExploreBtnClicked();

 private:
  // Returned when Awake adds the listener and needed by OnDestroy to remove it; it stays 0 if
  // there is no button.
  eng::UIEvent<>::Handle clickHandle_ = 0;
};

#pragma once
// Asks the player to rate the game. The rate button records that the player has rated, then
// runs the store's in-app review (falling back to the store link on any failure) or opens the
// store link; a store link that cannot be opened falls back to the store's web page. The popup
// closes its own group once, after the link (if any) was opened.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/sdk/InAppReviewService.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"

class UIPopupRatingLayer : public LayerBase {
 public:
  eng::Ref<eng::Button> button;
  bool useInAppRating = true;
  std::string storeLink;
  std::unique_ptr<eng::sdk::ReviewClient> reviewManager;

  static void Fields(eng::FieldTable<UIPopupRatingLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, button, useInAppRating);
  }
  void Awake() override;
  void OnDestroy() override;

  void OnRateButtonClicked();
  void OpenStoreRating();
  eng::Task<void> ShowInAppRatingAsync();
  eng::Task<void> ShowAndroidInAppReviewAsync();

  static std::string StoreLinkFor(const char* pattern);

 private:
  void CloseOwnGroup();
  eng::Ref<eng::Button> hooked_;
  eng::UIEvent<>::Handle handle_ = 0;
};

#pragma once
// The main menu's growth-fund button: opens the fund popup, shows while a fund tab can show,
// and carries the badge of funds with something to claim. Its rectangle is kept class-wide:
// the fund's unlock celebration flies there.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/NotifyScaleAnim.h"

class MMGrowthFundButton : public eng::Component {
 public:
  static inline eng::Ref<eng::RectTransform> RectTransform;

  eng::Ref<eng::Button> button;
  eng::Ref<NotifyScaleAnim> notifyScaleAnim;

  static void Fields(eng::FieldTable<MMGrowthFundButton>& t) { ENG_FIELD_LIST(t, button, notifyScaleAnim); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnMainMenuInit();
  void RefreshNotify();
  std::optional<bool> LastNotifyState() const { return lastNotifyState; }

 private:
  void Subscribe();
  void Unsubscribe();
  void SetNotify(bool on);
  void OnFundUpdated(std::string fundID) { RefreshNotify(); }
  std::optional<bool> lastNotifyState;
  bool isSubscribed = false;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};

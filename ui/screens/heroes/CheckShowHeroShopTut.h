#pragma once
// The main-menu event that starts the hero-shop tutorial once the hero shop is unlocked and
// until its last step is saved; it ends when the tutorial completes or is skipped.
#include "ui/framework/UIEventBase.h"

class CheckShowHeroShopTut : public UIEventBase {
 public:
  static void Fields(eng::FieldTable<CheckShowHeroShopTut>& t) { t.Base<UIEventBase>(); }
  void Awake() override;
  void OnDestroy() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;
  static bool IsDue();

 private:
  std::uint64_t completeHandle_ = 0;
};

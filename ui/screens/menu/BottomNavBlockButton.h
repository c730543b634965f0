#pragma once
// While the shop's last-time offer is about to end, taps on the navigation tabs first ask the
// last-chance question: OK switches to the tab and gives up every such offer, Cancel stays.
#include <vector>

#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "framework/core/MonoSingleton.h"
#include "ui/screens/menu/BlockToggle.h"

class BottomNavBlockButton : public MonoSingleton<BottomNavBlockButton> {
 public:
  std::vector<::BlockToggle> _blockToggles;

  static void Fields(eng::FieldTable<BottomNavBlockButton>& t) { ENG_FIELD_LIST(t, _blockToggles); }
  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnDestroy() override;

  // Blocking: the overlay buttons take the taps and the tabs themselves do not react.
  void BlockToggle(bool isBlock);
  void OpenBlockToggle(ToggleEffector* toggle);
  void IgnoreAllPack();

 private:
  struct Hook {
    eng::Ref<eng::Button> button;
    eng::UIEvent<>::Handle handle = 0;
  };
  std::vector<Hook> hooks_;
};

#pragma once
// The account choice of a first online start on a device that has a local save while the
// backend holds a copy too: one row per record that exists (the local one first), above every
// other layer. Choosing a row adopts that record for good, then start-up goes on and the
// layer closes itself. There is no way out without choosing.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/menu/SelectAccountItem.h"

#include "engine/ui/RectTransform.h"

class UISelectAccountLayer : public LayerBase {
 public:
  eng::Ref<eng::RectTransform> panelTransform;
  eng::Ref<SelectAccountItem> selectAccountItem;
  std::unique_ptr<MonoPool<SelectAccountItem>> itemPool;

  // Sets up the rows with the continuation; the caller shows the layer.
  void InitData(std::function<void()> onSelected);
  using LayerBase::InitData;
  // Closes the layer itself, forced, without the layer manager.
  void HideThis();
  // A row's choice has begun; later taps on any row are ignored.
  bool Choosing() const { return chosen_ && *chosen_; }

  static void Fields(eng::FieldTable<UISelectAccountLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, panelTransform, selectAccountItem);
  }

 private:
  std::shared_ptr<bool> chosen_;
};

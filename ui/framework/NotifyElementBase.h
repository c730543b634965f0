#pragma once
// What the two badge components share: the mark they show or hide, the designer hooks raised
// with it and the pulse beside it. Each registers with the factory when created and removes
// itself when destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/framework/NotifyScaleAnim.h"

class NotifyElementBase : public eng::Component {
 public:
  eng::Ref<eng::Image> notifyImge;
  eng::ConfiguredEvent<> OnNotifyStateActive;
  eng::ConfiguredEvent<> OnNotifyStateInActive;
  eng::Ref<NotifyScaleAnim> notifyScaleAnim;

  virtual void OnNotify(bool isActive) = 0;
  bool IsShown() const { return notifyImge && notifyImge->enabled(); }

  // Load-time defaults: the image and the pulse on this object.
  void OnValidate() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<NotifyElementBase>& t) {
    ENG_FIELD_LIST(t, notifyImge, OnNotifyStateActive, OnNotifyStateInActive, notifyScaleAnim);
  }

 protected:
  void Show(bool on);
  // The factory registered with, kept so that removal never makes a new one.
  eng::Ref<NotifyFactory> factory_;
};

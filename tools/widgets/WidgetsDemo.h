#pragma once
// "widgets_demo": the layout and decoration widgets on one screen (assets/scenes/widgets_demo.json):
// a safe-area panel (try --device side_cutout or tall_notch), a centred grid of seven cells,
// curved text, a gradient bar, loading dots, a spinner and an info button whose tooltip this
// component opens at start so a screenshot shows it.
//
//   dovaleth --scene widgets_demo --device side_cutout [--screenshot shot.png]
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/UIButtonTextPopup.h"

class WidgetsDemo : public eng::Component {
 public:
  eng::Ref<UIButtonTextPopup> infoButton;

  static void Register();
  void Start() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<WidgetsDemo>& t) { ENG_FIELD_LIST(t, infoButton); }
};

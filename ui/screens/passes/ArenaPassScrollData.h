/*
 * Declares the component that turns the milestone configuration into scroll rows and a bar value;
 * SetupData does the whole fill, while RefreshScroll only announces a reload.
 */
#pragma once
// The arena-pass track: one recycled row per milestone and the bar beside it (340 per floor
// plus 150).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/IFS_Element.h"

struct ArenaPassConfigSO;

class ArenaPassScrollData : public eng::Component {
 public:
  eng::Ref<IFS_Data> infiniteScroll;
  // Handed to every row's placeholder together with that row's milestone.
  eng::Ref<IFS_Element> milestoneItem;
  eng::Ref<ImageSlider> progressBar;

  static void Fields(eng::FieldTable<ArenaPassScrollData>& t) { ENG_FIELD_LIST(t, infiniteScroll, milestoneItem, progressBar); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  void SetupData();
  void RefreshData() { SetupData(); }
  void SetupProgressBar(const ArenaPassConfigSO& config);
  // Listener for a bought pass; Awake and OnDestroy must name this same method for the removal to
  // match.
  void RefreshScroll();
};

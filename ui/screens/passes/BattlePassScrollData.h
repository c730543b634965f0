#pragma once
// The battle-pass milestone track: one recycled row per milestone of the current season and
// the long bar beside it.
#include "data/config/BattlePassConfigSO.h"
#include "data/records/BattlePassSaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/IFS_Element.h"
#include "ui/framework/placeholder/IFS_Cursor.h"

class BattlePassScrollData : public eng::Component {
 public:
  // The bar beside the track counts rows of this height below this offset.
  static constexpr float kRowHeight = 340.f;
  static constexpr float kTopOffset = 150.f;

  eng::Ref<IFS_Data> infiniteScroll;
  eng::Ref<IFS_Element> milestoneItem;
  eng::Ref<ImageSlider> progressBar;

  static void Fields(eng::FieldTable<BattlePassScrollData>& t) {
    ENG_FIELD_LIST(t, infiniteScroll, milestoneItem, progressBar);
  }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  void SetupData();
  void RefreshData() { SetupData(); }
  void SetupProgressBar(const BattlePassSessionSO& session, const BattlePassSaveData& pass);
  void RefreshScroll();

  float TopPadding() const;
  float RowHeight() const;
};

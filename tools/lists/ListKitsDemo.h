#pragma once
// "list_kits_demo": the list kits side by side. Left, a recycling grid of 10,000 records in
// three columns with buttons to fill it, shorten and lengthen it (animated) and jump into
// it; right, a placeholder list of 5,000 mixed entries (full-width headers, cells, gaps)
// with the snap scroller; below, a page router and a popup router with three views loaded
// by key and the dimming backdrop.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/framework/scroll/InfiniteScrollViewBase.h"
#include "ui/framework/views/IPayloadReceiver.h"

namespace eng {
class Text;
}
class PageRouter;
class PopupRouter;
class IUIAssetProvider;

struct DemoRecord {
  int id = 0;
};

// A grid cell: its label shows the record.
class DemoRecordCell : public eng::Component, public IPayloadReceiver<DemoRecord> {
 public:
  eng::Ref<eng::Text> label;
  void Setup(DemoRecord record) override;
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<DemoRecordCell>& t) { ENG_FIELD_LIST(t, label); }
};

class DemoRecordGrid : public InfiniteScrollViewBase<DemoRecordCell, DemoRecord> {
 public:
  static void Fields(eng::FieldTable<DemoRecordGrid>& t) { t.Base<InfiniteScrollViewBase<DemoRecordCell, DemoRecord>>(); }
};

class ListKitsDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  void Fill();
  void Shorter();
  void Longer();
  void Jump();
  void PushPage();
  void PopPage();
  void OpenPopup();

  bool WantsUpdate() const override { return false; }
  void Start() override;

  eng::Ref<DemoRecordGrid> grid;
  eng::Ref<PageRouter> pages;
  eng::Ref<PopupRouter> popups;
  std::shared_ptr<IUIAssetProvider> provider;
  int pagesPushed = 0;
};

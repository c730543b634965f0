/*
 * Builds one canvas by code that holds a recycling grid, a placeholder list and two view routers,
 * plus the buttons that drive them. Build sets up the parts in that order and stores references to
 * the grid and the routers in the ListKitsDemo component. Start and the buttons go through the
 * same methods of that component, each of which does nothing when its reference is empty. Cell and
 * entry templates live under an inactive holder, and the scroll objects are switched off while
 * their components get their settings.
 */
#include "tools/lists/ListKitsDemo.h"

#include <any>
#include <functional>
#include <string>

#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/framework/ListKitTypes.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/ScrollSnap.h"
#include "ui/framework/views/PageRouter.h"
#include "ui/framework/views/PopupRouter.h"
#include "ui/framework/views/ResourcesAssetProvider.h"

using namespace eng;

namespace {

// The label of a placeholder entry: the payload is the text to show.
class DemoEntryLabel : public Component, public IDataLoader {
 public:
  Ref<Text> label;
  // The pointer form of any_cast gives null instead of throwing, so a payload that is not exactly
  // a std::string leaves the text as it was. There is nothing to wait for; co_return only makes
  // this a finished task.
  Task<void> SetupData(std::any data) override {
    if (Text* t = label.Get()) {
      if (const std::string* s = std::any_cast<std::string>(&data)) t->SetText(*s);
    }
    co_return;
  }
  bool WantsUpdate() const override { return false; }
  static void Fields(FieldTable<DemoEntryLabel>& t) { ENG_FIELD_LIST(t, label); }
};

// Stretches over the whole parent: the anchors span it and the size adds nothing. The text is no
// raycast target, so a click on it goes to the graphic of the button below.
Text* Label(Transform* parent, const std::string& text, int size) {
  RectTransform* l = RectTransform::CreateChild("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text* t = l->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(Color::white());
  t->SetRaycastTarget(false);
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Middle);
  return t;
}

// Places a button by its top-left corner, measured from the parent's top-left with y going down as
// negative. {20, -40} with size {240, 80} covers x 20 to 260 and 40 to 120 below the top edge. The
// name serves as the label too.
void DemoButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                std::function<void()> onClick) {
  RectTransform* r = RectTransform::CreateChild(name, parent, {0, 1}, {0, 1}, at, size);
  r->SetPivot({0, 1});
  // Written again after the pivot change, so that `at` means the top-left corner.
  r->SetAnchoredPosition(at);
  r->gameObject()->AddComponent<Graphic>()->SetColor(color);
  r->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  Label(r, name, 34);
}

// Plain pointers into the object tree, meant for use while the scene is being built; they own
// nothing.
struct ScrollPieces {
  ScrollRect* scroll;
  RectTransform* content;
  RectTransform* viewport;
};
// A scroll rect at `at` (top-left) of `size`, vertical, with a masked viewport.
ScrollPieces MakeScroll(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  RectTransform* root = RectTransform::CreateChild(name, parent, {0, 1}, {0, 1}, at, size);
  root->SetPivot({0, 1});
  root->SetAnchoredPosition(at);
  root->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.12f, 0.14f, 0.18f));
  RectTransform* viewport = RectTransform::CreateChild("Viewport", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  viewport->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.12f, 0.14f, 0.18f));
  viewport->gameObject()->AddComponent<Mask>();
  // Starts as large as the view itself, pinned to its top-left corner.
  RectTransform* content = RectTransform::CreateChild("Content", viewport, {0, 1}, {0, 1}, {0, 0}, size);
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  ScrollRect* scroll = root->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->vertical = true;
  return {scroll, content, viewport};
}

// Gives record i the id i, so a shorter list is the exact beginning of a longer one: Records(40)
// holds the ids 0 to 39 of Records(10000). n must not be negative, as it is cast to an unsigned
// size.
std::vector<DemoRecord> Records(int n) {
  std::vector<DemoRecord> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)].id = i;
  return v;
}

}  // namespace

void DemoRecordCell::Setup(DemoRecord record) {
  if (Text* t = label.Get()) t->SetText("#" + std::to_string(record.id));
}

// The component types are registered by name together with the scene, so they are known before
// Build can run.
void ListKitsDemo::Register() {
  RegisterComponent<DemoRecordCell>("DemoRecordCell");
  RegisterComponent<DemoRecordGrid>("DemoRecordGrid");
  RegisterComponent<DemoEntryLabel>("DemoEntryLabel");
  SceneManager::RegisterScene("list_kits_demo", [](Scene&) { Build(); });
}

void ListKitsDemo::Build() {
  ListKitTypes::Register();
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  Transform* root = canvasGo->transform();
  RectTransform::CreateChild("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})
      ->gameObject()
      ->AddComponent<Graphic>()
      ->SetColor(Color(0.20f, 0.22f, 0.27f));
  GameObject* templates = GameObject::CreateWith<RectTransform>("Templates", root);
  // Inactive, so the templates created below it do not show up as part of the scene.
  templates->SetActive(false);

  ListKitsDemo* demo = canvasGo->AddComponent<ListKitsDemo>();
  Ref<ListKitsDemo> ref = demo;
  // Turns a method into a click handler. The handler keeps a Ref instead of a plain pointer, so a
  // click after the component is gone does nothing.
  auto on = [ref](void (ListKitsDemo::*fn)()) {
    return [ref, fn] {
      if (ListKitsDemo* d = ref.Get()) (d->*fn)();
    };
  };

  // ---- the recycling grid, 3 columns of 10,000 records
  ScrollPieces g = MakeScroll(root, "Grid", {20, -220}, {510, 1100});
  RectTransform* cellTpl = RectTransform::CreateChild("Cell", templates->transform(), {0, 1}, {0, 1}, {0, 0}, {150, 150});
  cellTpl->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.25f, 0.50f, 0.70f));
  DemoRecordCell* cell = cellTpl->gameObject()->AddComponent<DemoRecordCell>();
  cell->label = Label(cellTpl, "#", 36);
  g.scroll->gameObject()->SetActive(false);  // settings first, then it wakes
  DemoRecordGrid* grid = g.scroll->gameObject()->AddComponent<DemoRecordGrid>();
  grid->itemTemplate = cell;
  grid->content = g.content;
  grid->viewport = g.viewport;
  // Three columns fit the 510 wide view: 3 * 150 for the cells, 2 * 15 between them and 10 at
  // either side make 500. A change to the size, spacing or padding has to keep this sum within the
  // width.
  grid->layoutMath.ConstraintCount = 3;
  grid->layoutMath.ItemSize = {150, 150};
  grid->layoutMath.Spacing = {15, 15};
  grid->layoutMath.Padding = {10, 10, 10, 10};
  grid->itemAnimator = std::make_shared<SlideStaggerAnimator>();
  g.scroll->gameObject()->SetActive(true);
  demo->grid = grid;
  DemoButton(root, "Fill", {20, -40}, {240, 80}, Color(0.30f, 0.60f, 0.35f), on(&ListKitsDemo::Fill));
  DemoButton(root, "Shorter", {290, -40}, {240, 80}, Color(0.70f, 0.45f, 0.25f), on(&ListKitsDemo::Shorter));
  DemoButton(root, "Longer", {20, -130}, {240, 80}, Color(0.25f, 0.40f, 0.70f), on(&ListKitsDemo::Longer));
  DemoButton(root, "Jump", {290, -130}, {240, 80}, Color(0.55f, 0.30f, 0.60f), on(&ListKitsDemo::Jump));

  // ---- the placeholder list, 5,000 mixed entries, with the snap scroller
  ScrollPieces p = MakeScroll(root, "Placeholders", {550, -220}, {510, 1100});
  // Switched off as with the grid, so that the list and the snap scroller wake only once the
  // settings are applied.
  p.scroll->gameObject()->SetActive(false);
  IFS_Data* list = p.scroll->gameObject()->AddComponent<IFS_Data>();
  list->scrollRect = p.scroll;
  list->scrollType = IFS_Axis::Vertical;
  list->spacing = {10, 10};
  list->padding = {0, 0, 10, 10};
  list->ApplyAuthoringSettings();
  p.scroll->gameObject()->AddComponent<ScrollSnap>();
  p.scroll->gameObject()->SetActive(true);
  // Makes one entry template under the hidden holder and returns its element, which the
  // placeholders below refer to. The lambda captures by reference and is usable only during Build.
  auto entryTemplate = [&](const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Color c) {
    RectTransform* t = RectTransform::CreateChild(name, templates->transform(), anchorMin, anchorMax, {0, 0}, size);
    t->SetPivot({0, 1});
    t->SetAnchoredPosition({0, 0});
    t->gameObject()->AddComponent<Graphic>()->SetColor(c);
    DemoEntryLabel* l = t->gameObject()->AddComponent<DemoEntryLabel>();
    l->label = Label(t, "", 30);
    return t->gameObject()->AddComponent<IFS_Element>().Get();
  };
  // Templates sit in a hidden holder as wide as the list, so a stretched header reads its width.
  static_cast<RectTransform*>(templates->transform())->SetSizeDelta({510, 1100});
  IFS_Element* header = entryTemplate("Header", {0, 1}, {1, 1}, {0, 70}, Color(0.60f, 0.35f, 0.25f));
  // Three of these in a row with gaps of 10 take 3 * 155 + 2 * 10 = 485 of the 510 width; a fourth
  // would not fit.
  IFS_Element* small = entryTemplate("Entry", {0, 1}, {0, 1}, {155, 110}, Color(0.30f, 0.45f, 0.35f));
  IFS_PlaceHolderList entries;
  entries.reserve(5400);
  // The index i runs in groups of 25: a header at 0, cells at 1 to 24 and a gap after the last
  // cell, which makes 26 entries a group. 192 full groups give 4992 entries; one more header and
  // seven cells bring the list to 5000, so the last group is cut short. The limit is checked once
  // per i, and a step can add two entries.
  for (int i = 0; entries.size() < 5000; ++i) {
    if (i % 25 == 0) {
      // i = 25 gives "Group 2". The payload is built as a std::string on purpose, since
      // DemoEntryLabel shows no other type; a bare literal would be stored as a char pointer and
      // ignored.
      entries.push_back(std::make_shared<IFS_PlaceHolder>(header, std::any(std::string("Group ") + std::to_string(i / 25 + 1))));
    } else {
      entries.push_back(std::make_shared<IFS_PlaceHolder>(small, std::any(std::to_string(i))));
      if (i % 25 == 24) entries.push_back(std::make_shared<IFS_PlaceSpace>(30.f));
    }
  }
  list->InitData(entries);

  // ---- the routers: pages fill the bottom band, popups sit over everything
  RectTransform* pageArea = RectTransform::CreateChild("Pages", root, {0, 0}, {1, 0}, {0, 0}, {0, 420});
  pageArea->SetPivot({0.5f, 0});
  // With the pivot on the bottom edge the band reaches from 150 to 570 above the bottom.
  pageArea->SetAnchoredPosition({0, 150});
  PageRouter* pages = pageArea->gameObject()->AddComponent<PageRouter>();
  pages->_container = pageArea;
  RectTransform* popupArea = RectTransform::CreateChild("Popups", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // A nested canvas with its own sorting order puts the popups over the lists and pages of the
  // root canvas.
  popupArea->gameObject()->AddComponent<Canvas>()->SetOverrideSorting(true);
  popupArea->GetComponent<Canvas>()->SetSortingOrder(5);
  popupArea->gameObject()->AddComponent<GraphicRaycaster>();
  RectTransform* backdrop = RectTransform::CreateChild("Backdrop", popupArea, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* dim = backdrop->gameObject()->AddComponent<Image>();
  backdrop->gameObject()->AddComponent<Button>();
  PopupRouter* popups = popupArea->gameObject()->AddComponent<PopupRouter>();
  popups->_container = popupArea;
  popups->_backdrop = dim;
  popups->_defaultTransition = AssetRef<IUITransition>("Fade");
  pages->_defaultPushTransition = AssetRef<IUITransition>("Fade");
  pages->_defaultPopTransition = AssetRef<IUITransition>("Fade");
  demo->pages = pages;
  demo->popups = popups;
  demo->provider = std::make_shared<ResourcesAssetProvider>();
  // Both routers share one provider, which the demo holds as well. Their containers, backdrop and
  // transitions are set before this point, so Initialize finds them in place.
  pages->Initialize(demo->provider);
  popups->Initialize(demo->provider);
  DemoButton(root, "Push page", {20, -1780}, {320, 90}, Color(0.30f, 0.50f, 0.60f), on(&ListKitsDemo::PushPage));
  DemoButton(root, "Pop page", {380, -1780}, {320, 90}, Color(0.45f, 0.40f, 0.55f), on(&ListKitsDemo::PopPage));
  DemoButton(root, "Open popup", {740, -1780}, {320, 90}, Color(0.60f, 0.45f, 0.30f), on(&ListKitsDemo::OpenPopup));
}

// Works on the references Build stored and takes the same path as the buttons.
void ListKitsDemo::Start() {
  Fill();
  PushPage();  // the root page
}

namespace {
// Lets a task run without anyone waiting for it and logs its failure, which would have no other
// reader here. `what` is kept as a bare pointer until then, so pass a string literal.
void Report(Task<void> t, const char* what) {
  t.Forget([what](std::exception_ptr e) { Log::Error("list_kits_demo: {} failed: {}", what, DescribeFailure(e)); });
}
}  // namespace

// Uses SetData, where the two buttons below go through UpdateData to change the existing list.
void ListKitsDemo::Fill() {
  if (DemoRecordGrid* g = grid.Get()) g->SetData(Records(10000));
}
// Leaves 40 records in 14 rows. At 14 * 150 + 13 * 15 + 20 = 2315 they are still taller than the
// 1100 view, so the grid can scroll.
void ListKitsDemo::Shorter() {
  if (DemoRecordGrid* g = grid.Get()) g->UpdateData(Records(40));
}
// After Shorter this brings back the ids 40 to 9999 behind the 40 that stayed.
void ListKitsDemo::Longer() {
  if (DemoRecordGrid* g = grid.Get()) g->UpdateData(Records(10000));
}
// Aims at the middle of whatever is loaded: index 5000 of 10,000 records, 20 of 40.
void ListKitsDemo::Jump() {
  if (DemoRecordGrid* g = grid.Get()) g->ScrollToIndex(static_cast<int>(g->Items().size()) / 2, true, 0.6f);
}
// Alternates the two views, beginning with the home page at count 0. The counter tells how many
// pushes were started, not how many pages are open: a pop does not lower it, and a push that fails
// has already moved it on.
void ListKitsDemo::PushPage() {
  if (PageRouter* r = pages.Get()) {
    const char* key = pagesPushed % 2 == 0 ? "views/demo/PageHome" : "views/demo/PageDetails";
    pagesPushed += 1;
    Report(StartTask(this, r->PushAsync(key)), "page push");
  }
}
void ListKitsDemo::PopPage() {
  if (PageRouter* r = pages.Get()) Report(StartTask(this, r->PopAsync()), "page pop");
}
void ListKitsDemo::OpenPopup() {
  if (PopupRouter* r = popups.Get()) Report(StartTask(this, r->PushAsync<int>("views/demo/PopupInfo", 1, nullptr)), "popup");
}

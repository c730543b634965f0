// Main-thread cost of the list kits during a fling, null renderer, 60 frames per second.
//   bench_list_kits -> per frame: us and heap allocations while the content moves every frame
//                      as inertia would, once the pools are warm:
//                        a 3-column recycling grid over 10,000 records, goal 250 us and 0 allocs;
//                        a placeholder list of 5,000 mixed entries (full-width headers, cells,
//                        gaps), goal 250 us and 0 allocs.
//                      SetData of 10,000 records against SetData of 100: goal at most 1.5x.
//                      The placeholder layout pass over 5,000 entries.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <any>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/framework/ListKitTypes.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/scroll/InfiniteScrollViewBase.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

// One list record, kept to a single int so that the grid's own work dominates the figures rather
// than copying payloads.
struct Row {
  int id = 0;
};
class RowView : public Component, public IPayloadReceiver<Row> {
 public:
  // Starts at -1, which no record from Rows() carries because ids there begin at 0.
  int shown = -1;
  void Setup(Row r) override { shown = r.id; }
  bool WantsUpdate() const override { return false; }
  static void Fields(FieldTable<RowView>&) {}
};
class RowGrid : public InfiniteScrollViewBase<RowView, Row> {
 public:
  static void Fields(FieldTable<RowGrid>& t) { t.Base<InfiniteScrollViewBase<RowView, Row>>(); }
};

// World plus the canvas, scroll view and template holder that both kits are built on. Only the
// World is owned here; the raw pointers are borrowed from its scene and must not outlive it.
struct Scene {
  std::unique_ptr<World> world;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;
  GameObject* canvas = nullptr;
  GameObject* templates = nullptr;

  Scene() {
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-list-kits";
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    UiTypes::Register();
    ListKitTypes::Register();
    RegisterComponent<RowView>("BenchRowView");
    RegisterComponent<RowGrid>("BenchRowGrid");
    canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    // Holds the item templates, inactive so they are not live items themselves. It has the
    // viewport's 510 x 1100 size, so a template stretched across its parent, such as the header,
    // measures 510 wide.
    templates = GameObject::CreateWith<RectTransform>("Templates", canvas->transform());
    static_cast<RectTransform*>(templates->transform())->SetSizeDelta({510, 1100});
    templates->SetActive(false);
    RectTransform* root = RectTransform::CreateChild("List", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {510, 1100});
    // The list stays inactive while it is assembled; Activate() turns it on once the kit component
    // has been added and configured.
    root->gameObject()->SetActive(false);
    viewport = RectTransform::CreateChild("Viewport", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    content = RectTransform::CreateChild("Content", viewport, {0, 1}, {0, 1}, {0, 0}, {510, 1100});
    // Pinned by its top-left corner, so a growing positive y moves the content up and brings later
    // rows into view.
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll = root->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    // Fling() writes the position itself and can pass either end by one step before turning, so
    // the widget's own limits and inertia are kept out of the motion.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
  }
  // Call after the kit component is configured and before data is set; the step lets the World run
  // one frame with the list active.
  void Activate() {
    scroll->gameObject()->SetActive(true);
    world->Step();
  }
};

// Totals over all measured frames, added up across benchmark iterations and divided only in
// Report().
struct Figures {
  double seconds = 0;
  long long allocations = 0;
  long long frames = 0;
};

// Moves the content every frame as inertia would (a fast start decaying), back and forth
// across `range`, stepping the World each frame.
void Fling(Scene& s, float range, int frames, Figures* out) {
  float y = s.content->anchoredPosition().y;
  // Speed restarts at 6000 units/s on every call while y carries on from where the content stands.
  // A 60-frame call slows to about 2420 units/s and, if nothing turns it round, covers about 3975
  // units.
  float v = 6000.f;
  const float dt = 1.f / 60.f;
  for (int f = 0; f < frames; ++f) {
    y += v * dt;
    v *= 0.985f;
    // Past an end the motion turns back. Below 300 units/s, reached after 199 frames of decay, a
    // new fling starts towards the farther end, so the content never comes to rest.
    if (y > range || y < 0.f || std::abs(v) < 300.f) v = (y > range / 2 ? -6000.f : 6000.f);
    // The measured window holds just the move and the World step; the speed arithmetic above stays
    // outside it.
    const long long a0 = g_allocations.load();
    const auto t0 = Clock::now();
    s.content->SetAnchoredPosition({0, y});
    s.world->Step();
    // Warm-up calls pass null, so their frames move the content but leave no trace in the totals.
    if (out) {
      out->seconds += std::chrono::duration<double>(Clock::now() - t0).count();
      out->allocations += g_allocations.load() - a0;
      out->frames += 1;
    }
  }
}

// Needs at least one recorded frame, as it divides by the count. For example, 0.012 s over 60
// frames gives 200 us per frame. The goal is published beside the result and not enforced.
void Report(benchmark::State& state, const Figures& f, double goalUs) {
  state.counters["us_per_frame"] = f.seconds * 1e6 / static_cast<double>(f.frames);
  state.counters["allocs_per_frame"] = static_cast<double>(f.allocations) / static_cast<double>(f.frames);
  state.counters["goal_us"] = goalUs;
}

RowGrid* MakeGrid(Scene& s) {
  RectTransform* tpl = RectTransform::CreateChild("Cell", s.templates->transform(), {0, 1}, {0, 1}, {0, 0}, {150, 150});
  RowView* view = tpl->gameObject()->AddComponent<RowView>();
  RowGrid* grid = s.scroll->gameObject()->AddComponent<RowGrid>();
  grid->itemTemplate = view;
  grid->content = s.content;
  grid->viewport = s.viewport;
  // Three 150-wide columns with two 15 gaps take 480 of the 510 available.
  grid->layoutMath.ConstraintCount = 3;
  grid->layoutMath.ItemSize = {150, 150};
  grid->layoutMath.Spacing = {15, 15};
  s.Activate();
  return grid;
}

std::vector<Row> Rows(int n) {
  std::vector<Row> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)].id = i;
  return v;
}

void BM_GridFling10000(benchmark::State& state) {
  Scene s;
  RowGrid* grid = MakeGrid(s);
  grid->SetData(Rows(10000));
  // The distance from the first row at the top to the last row at the bottom: content height less
  // the 1100 viewport. Read after SetData, since it depends on the records.
  const float range = grid->ContentSize().y - 1100.f;
  Fling(s, range, 600, nullptr);  // warm the pool and the maps
  Figures f;
  for (auto _ : state) Fling(s, range, 60, &f);
  Report(state, f, 250);
}
BENCHMARK(BM_GridFling10000)->Unit(benchmark::kMillisecond);

void BM_GridSetData(benchmark::State& state) {
  Scene s;
  RowGrid* grid = MakeGrid(s);
  const std::vector<Row> small = Rows(100), large = Rows(10000);
  // Puts the grid in the state each iteration ends in, so the first small call also starts from
  // 10,000 records.
  grid->SetData(large);
  double tSmall = 0, tLarge = 0;
  long long n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    grid->SetData(small);
    auto t1 = Clock::now();
    grid->SetData(large);
    auto t2 = Clock::now();
    tSmall += std::chrono::duration<double>(t1 - t0).count();
    tLarge += std::chrono::duration<double>(t2 - t1).count();
    n += 1;
  }
  state.counters["us_setdata_100"] = tSmall * 1e6 / static_cast<double>(n);
  state.counters["us_setdata_10000"] = tLarge * 1e6 / static_cast<double>(n);
  state.counters["ratio"] = tLarge / tSmall;
  state.counters["goal_ratio"] = 1.5;
}
BENCHMARK(BM_GridSetData)->Unit(benchmark::kMicrosecond);

// Builds a list of repeating sections and activates it before the entries go in.
IFS_Data* MakePlaceholders(Scene& s, int count) {
  IFS_Data* list = s.scroll->gameObject()->AddComponent<IFS_Data>();
  list->scrollRect = s.scroll;
  list->scrollType = IFS_Axis::Vertical;
  list->spacing = {10, 10};
  list->ApplyAuthoringSettings();
  s.Activate();
  auto tpl = [&](const char* name, Vector2 min, Vector2 max, Vector2 size) {
    RectTransform* t = RectTransform::CreateChild(name, s.templates->transform(), min, max, {0, 0}, size);
    t->SetPivot({0, 1});
    t->SetAnchoredPosition({0, 0});
    return t->gameObject()->AddComponent<IFS_Element>().Get();
  };
  IFS_Element* header = tpl("Header", {0, 1}, {1, 1}, {0, 70});
  IFS_Element* cell = tpl("Cell", {0, 1}, {0, 1}, {155, 110});
  IFS_PlaceHolderList entries;
  // Each 25 values of i yield 26 entries: a header, 24 cells and a gap. For 5000, 192 sections
  // give 4992 entries, then a header and seven cells finish it. A count that ends on a section's
  // last cell is exceeded by one, because the gap is added with it.
  for (int i = 0; static_cast<int>(entries.size()) < count; ++i) {
    if (i % 25 == 0) {
      entries.push_back(std::make_shared<IFS_PlaceHolder>(header, std::any(i)));
    } else {
      entries.push_back(std::make_shared<IFS_PlaceHolder>(cell, std::any(i)));
      if (i % 25 == 24) entries.push_back(std::make_shared<IFS_PlaceSpace>(30.f));
    }
  }
  list->InitData(entries);
  return list;
}

void BM_PlaceholderFling5000(benchmark::State& state) {
  Scene s;
  IFS_Data* list = MakePlaceholders(s, 5000);
  const float range = list->ContentSize().y - 1100.f;
  Fling(s, range, 600, nullptr);
  Figures f;
  for (auto _ : state) Fling(s, range, 60, &f);
  Report(state, f, 250);
}
BENCHMARK(BM_PlaceholderFling5000)->Unit(benchmark::kMillisecond);

void BM_PlaceholderLayout5000(benchmark::State& state) {
  Scene s;
  IFS_Data* list = MakePlaceholders(s, 5000);
  // Repeats the pass on a list already filled by InitData, so building the entries is not timed.
  for (auto _ : state) list->CalculateAnchoredPosition();
}
BENCHMARK(BM_PlaceholderLayout5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

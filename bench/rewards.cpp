// Reward display costs on the main thread.
//   bench_rewards -> a claim of 12 reward kinds from the popup's open to its completion with
//                    every flight (reward cells to the bar's counters, coin bursts, the count
//                    tweens): us per frame and heap allocations per frame, the pools warm from
//                    an earlier claim; frames per claim beside them.
//                    The currency bar with five overlapping count tweens (and the shakes of the
//                    growing ones): us per frame and allocations per frame while they run.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/currency/UICurrencyLayer.h"
#include "ui/screens/currency/UIPopupRewardLayer.h"


using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

GameObject* FromAsset(const std::string& address, Transform* parent = nullptr) {
  std::string error;
  auto t = Template::Load((Application::assetsPath() / (address + ".json")).string(), &error);
  return t ? Instantiate(*t, parent).Get() : nullptr;
}

// The main menu's layer stack with the shipped bar, popup and flight overlays.
struct RewardScene {
  std::unique_ptr<World> world;
  LayerManager* manager = nullptr;
  UICurrencyLayer* bar = nullptr;

  RewardScene() {
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-rewards";
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    UiTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->LevelSaveData = std::make_shared<LevelSaveData>();
    player->LevelSaveData->TimeLineIdDisplay = player->LevelSaveData->TimeLineId = 5;
    DataManager::PlayerData = player;

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    GameObject* root = GameObject::CreateWith<RectTransform>("Layers", canvasGo->transform());
    root->SetActive(false);
    manager = root->AddComponent<LayerManager>().Get();
    auto so = std::make_shared<LayerReferenceSO>();
    so->layerReferenceList = {{LayerType::PopupRewardLayer, AssetAddress{"ui/layers/PopupRewardLayer"}}};
    manager->layerReferenceSO = so;
    root->SetActive(true);
    FromAsset("ui/overlays/FullScreenBlocker");
    FromAsset("ui/overlays/RewardFly");
    GameObject* barGo = FromAsset("ui/layers/CurrencyLayer");
    barGo->SetActive(true);
    bar = barGo->GetComponent<UICurrencyLayer>();
    bar->InitData(UICurrencyData{});
    // In play: the counts start at once (the main menu adds a 0.5 s pause).
    GameStateManager::Instance()->CurrentGameState = GameState::InGame;
  }
  ~RewardScene() { DataManager::PlayerData.reset(); }
};

std::vector<RewardItem> TwelveKinds() {
  using R = RewardType;
  return {{R::Cash, 0, 500},        {R::Gem, 0, 120},   {R::Trophy, 0, 3},     {R::BPKey, 0, 2},
          {R::SkipAds, 0, 1},       {R::ChallengeToken, 0, 4}, {R::PetFeed, 0, 30}, {R::Frame, 2, 1},
          {R::Avatar, 3, 1},        {R::Gun, 4, 1},     {R::PetFragment, 5, 10}, {R::Ticket, 1, 2}};
}

// One claim through the data service: credited, the popup opened, closed, every flight run, the completion reached.
// Answers the frames it took, or -1 when the completion never ran.
int Claim(RewardScene& s, double* seconds, long long* allocations) {
  bool done = false;
  const auto rewards = TwelveKinds();
  const long long a0 = g_allocations.load();
  const auto t0 = Clock::now();
  DataManager::ClaimReward(rewards, [&done] { done = true; }, "bench");
  int frames = 0;
  for (; frames < 6; ++frames) s.world->Step();
  auto* popup = dynamic_cast<UIPopupRewardLayer*>(s.manager->GetLayerBase(LayerType::PopupRewardLayer));
  if (popup == nullptr) return -1;
  popup->CloseLayer();
  for (; frames < 600 && !done; ++frames) s.world->Step();
  // The bar's counts and bursts end within the next 1.5 s.
  for (int i = 0; i < 90; ++i, ++frames) s.world->Step();
  *seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  *allocations = g_allocations.load() - a0;
  return done ? frames : -1;
}

void BM_ClaimTwelveKinds(benchmark::State& state) {
  RewardScene s;
  double seconds = 0;
  long long allocations = 0;
  if (Claim(s, &seconds, &allocations) < 0) {  // warms the pools of cells and coins
    state.SkipWithError("the warm-up claim did not complete");
    return;
  }
  double totalSeconds = 0;
  long long totalAllocations = 0, totalFrames = 0;
  for (auto _ : state) {
    const int frames = Claim(s, &seconds, &allocations);
    if (frames < 0) {
      state.SkipWithError("a claim did not complete");
      return;
    }
    totalSeconds += seconds;
    totalAllocations += allocations;
    totalFrames += frames;
    state.SetIterationTime(seconds);
  }
  state.counters["us_per_frame"] = totalSeconds * 1e6 / static_cast<double>(totalFrames);
  state.counters["allocs_per_frame"] = static_cast<double>(totalAllocations) / static_cast<double>(totalFrames);
  state.counters["frames_per_claim"] = static_cast<double>(totalFrames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClaimTwelveKinds)->UseManualTime()->Unit(benchmark::kMillisecond);

// Five currencies counting at once, two of them restarted halfway by a second change.
void BM_BarFiveOverlappingCounts(benchmark::State& state) {
  RewardScene s;
  Currency& c = *DataManager::PlayerData->Currency;
  auto change = [&](int step) {
    c.Cash += 1000 + step;
    c.Gem += 300;
    c.Trophy += 5;
    c.BPKey = c.BPKey > 10 ? c.BPKey - 3 : c.BPKey + 9;
    c.ChallengeToken += 2;
    GameEventBus::OnCashChange.Invoke();
    GameEventBus::OnGemChange.Invoke();
    GameEventBus::OnTrophyChange.Invoke();
    GameEventBus::OnBPKeyChange.Invoke();
    GameEventBus::OnChallengeTokenChange.Invoke();
  };
  for (int i = 0; i < 60; ++i) s.world->Step();
  double totalSeconds = 0;
  long long totalAllocations = 0, totalFrames = 0;
  int round = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load();
    const auto t0 = Clock::now();
    change(++round);
    for (int i = 0; i < 15; ++i) s.world->Step();
    c.Cash += 50;
    c.Gem += 10;
    GameEventBus::OnCashChange.Invoke();
    GameEventBus::OnGemChange.Invoke();
    for (int i = 0; i < 45; ++i) s.world->Step();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    totalSeconds += seconds;
    totalAllocations += g_allocations.load() - a0;
    totalFrames += 60;
    state.SetIterationTime(seconds);
  }
  state.counters["us_per_frame"] = totalSeconds * 1e6 / static_cast<double>(totalFrames);
  state.counters["allocs_per_frame"] = static_cast<double>(totalAllocations) / static_cast<double>(totalFrames);
}
BENCHMARK(BM_BarFiveOverlappingCounts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

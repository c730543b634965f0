// Squad screen costs on the main thread, with the shipped squad-screen template over a hero
// catalogue of 100 heroes (the shipped seven repeated), the card pool warm.
//   bench_heroes -> the hero panel's SetActive(true) (cards rebuilt, detail filled, selection
//                   raised): us and heap allocations per opening; goal 2 ms.
//                   One gem change (every card sets itself up again): us and allocations per
//                   change; goal 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/MenuBenchScene.h"
#include "data/config/ConfigHolder.h"
#include "data/config/ConfigLoader.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/UIHeroPanel.h"

namespace {

constexpr int kHeroes = 100;

struct SquadScene : MenuBenchScene {
  UIHeroPanel* panel = nullptr;
  std::shared_ptr<AllHeroesDataSO> shipped;

  SquadScene() : MenuBenchScene("dovaleth-bench-heroes", 2, 3) {
    player->Currency->Gem = 5000;
    player->Currency->Trophy = 500;
    // The automatic hero offer just shown: an opening measures the panel, not a popup.
    player->LastShowOfferHeroTimeString = std::to_string(HeroShopRules::LocalNowTicks());
    // A catalogue of 100 heroes: the shipped ones over and over, all sold, every other owned.
    ConfigHolder* holder = ConfigHolder::Instance();
    shipped = holder->AllHeroesDataSO;
    auto heroes = std::make_shared<AllHeroesDataSO>();  // fresh: no lookups made over the shipped rows
    const auto& seven = shipped->AllHeroes;
    for (int i = 0; i < kHeroes; ++i) {
      HeroBasicInfo h = seven[static_cast<std::size_t>(i) % seven.size()];
      h.ID = i;
      heroes->AllHeroes.push_back(h);
      heroes->HeroInShop.push_back(i);
      if (i % 2 == 1) {
        auto saved = std::make_shared<HeroSaveData>();
        saved->HeroId = i;
        saved->Level = 1;
        player->OwnedHeroList->insert_or_assign(i, saved);
      }
    }
    heroes->OnLoaded(ConfigCheck("bench"));
    holder->AllHeroesDataSO = heroes;
    panel = Find<UIHeroPanel>(Show("ui/layers/SquadLayer.json"), "HeroPanel");
    Step();
  }
  ~SquadScene() { ConfigHolder::Instance()->AllHeroesDataSO = shipped; }
};

template <typename F>
void Measure(benchmark::State& state, double goalUs, F&& work) {
  SquadScene s;
  if (!s.panel) {
    state.SkipWithError("no hero panel in the squad template");
    return;
  }
  s.panel->SetActive(true, -1);  // the pool made once: later openings reuse its cards
  MeasureEach(state, goalUs, [&] { work(*s.panel); });
}

void BM_HeroPanelOpen(benchmark::State& state) {
  Measure(state, 2000, [](UIHeroPanel& p) { p.SetActive(true, -1); });
}
BENCHMARK(BM_HeroPanelOpen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GemChange(benchmark::State& state) {
  int step = 0;
  Measure(state, 500, [&step](UIHeroPanel&) { DataManager::ChangeGem((++step % 2) ? 7 : -7, true, false); });
}
BENCHMARK(BM_GemChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

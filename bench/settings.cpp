// Settings and text widgets.
//   bench_settings -> main-thread ms of the language change: the frame in which Apply runs
//                     and the next (where the bound texts take the new terms), with the main
//                     menu's settings and language layers open and 1,000 bound texts on
//                     screen; the first change into a language (its glyphs not yet in the
//                     atlas) and later changes (atlas warm), against goals of 16.7 and 8.3 ms.
//                   -> us per rebuild of a 200-character text, straight and curved.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "support/FreshPlayer.h"
#include "ui/framework/CurvedTextByCurve.h"
#include "ui/framework/LocalizedTextBinder.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/settings/UISettingLanguageLayer.h"

#include "LayerRoot.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<World> MakeWorld(const char* name) {
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(cfg.profile);
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  auto world = std::make_unique<World>(cfg);
  UiTypes::Register();
  WidgetTypes::Register();
  UiLayerTypes::Register();
  return world;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Apply and the frame after it, in ms of main-thread time.
double ApplyFrame(World& world, UISettingLanguageLayer* layer, const char* language) {
  layer->pendingLanguage = language;
  const auto t0 = Clock::now();
  layer->OnApplyButtonClicked();
  world.Step();
  world.Step();
  return Ms(Clock::now() - t0);
}

void BM_LanguageChange(benchmark::State& state) {
  double first = 0, warm = 0;
  int warmRuns = 0;
  for (auto _ : state) {
    auto world = MakeWorld("dovaleth-bench-settings");
    testing_support::InstallFreshPlayer(2, 2, 1);
    LayerManager* manager = MakeLayerRoot({LayerType::MainMenuLayer, LayerType::SettingMainMenuLayer, LayerType::SettingLanguageLayer});
    manager->ShowMainMenuLayer();
    manager->ShowSettingMainMenuLayer();
    manager->ShowSettingLanguageLayer();
    for (int i = 0; i < 12; ++i) world->Step();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Texts");
    canvas->AddComponent<Canvas>()->SetSortingOrder(5000);
    const char* keys[] = {"ui_setting_music", "ui_setting_sound", "ui_setting_vibration", "ui_setting_language", "ui_profile_title"};
    for (int i = 0; i < 1000; ++i) {
      GameObject* go = GameObject::CreateWith<RectTransform>("T" + std::to_string(i), canvas->transform());
      auto* rt = static_cast<RectTransform*>(go->transform());
      rt->SetSizeDelta({200, 40});
      rt->SetAnchoredPosition({static_cast<float>((i % 5) * 200 - 400), static_cast<float>((i / 5) % 40 * 45 - 900)});
      go->AddComponent<Text>()->SetFontSize(28);
      go->AddComponent<LocalizedTextBinder>()->textKey = keys[i % 5];
    }
    world->Step();
    world->Step();
    auto* layer = dynamic_cast<UISettingLanguageLayer*>(manager->GetLayerBase(LayerType::SettingLanguageLayer));
    if (!layer) {
      state.SkipWithError("no language layer");
      return;
    }
    first += ApplyFrame(*world, layer, "Vietnamese");
    for (int k = 0; k < 4; ++k) {
      warm += ApplyFrame(*world, layer, k % 2 ? "Vietnamese" : "English {United States}");
      ++warmRuns;
      // The layers open again for the next change, as a player would.
      manager->ShowSettingLanguageLayer();
      for (int i = 0; i < 6; ++i) world->Step();
    }
    Localization::Current().SetCurrentLanguage("en-US");
  }
  const double firstMs = first / static_cast<double>(state.iterations());
  const double warmMs = warm / warmRuns;
  state.counters["first_ms"] = firstMs;
  state.counters["warm_ms"] = warmMs;
  std::printf("language change, 1000 bound texts: first %.2f ms (goal 16.7), warm %.2f ms (goal 8.3)\n", firstMs, warmMs);
}
BENCHMARK(BM_LanguageChange)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TextRebuild(benchmark::State& state) {
  const bool curved = state.range(0) != 0;
  auto world = MakeWorld("dovaleth-bench-curved");
  GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::CreateWith<RectTransform>("Curved", canvas->transform());
  static_cast<RectTransform*>(go->transform())->SetSizeDelta({1000, 400});
  Text* text = go->AddComponent<Text>();
  std::string s;
  while (s.size() < 200) s += "Bent along one wave ";
  s.resize(200);
  text->SetText(s);
  if (curved) go->AddComponent<CurvedTextByCurve>();
  text->ForceMeshUpdate();
  for (auto _ : state) text->ForceMeshUpdate();
  state.counters["us_per_rebuild"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TextRebuild)->Arg(0)->Arg(1)->ArgName("curved");

}  // namespace

BENCHMARK_MAIN();

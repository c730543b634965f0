/*
 * Runs one level without the boot and reports it on the console. Register hooks scene loading and,
 * when the gameplay scene arrives alone, adds a DeveloperRunDriver whose Run task does the rest as
 * one sequence: load, play, wait, print, quit. Each way out of Run passes through Finish, which
 * leaves the outcome in the static RunFailed. Waits are bounded by game time, so a stuck run still
 * ends.
 */
#include "tools/GamePlayDeveloperStart.h"

#include <cstdio>

#include "data/config/GamePlayVariable.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/skills/HeroSkillSystem.h"
#include "gameplay/wheel/WheelUnit.h"
#include "engine/reflect/Template.h"
#include "tools/RoadPreview.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/framework/UILoadingManager.h"
#include "ui/screens/currency/RewardFlyManager.h"

using namespace eng;

namespace {

// Loads the level, enters the in-run state and reports the end of the run.
class DeveloperRunDriver : public Component {
 public:
  // There is no per-frame work here; the task started in Start carries the whole run.
  bool WantsUpdate() const override { return false; }
  void Start() override {
    // The flag is static, so a failure from an earlier run would otherwise carry over.
    GamePlayDeveloperStart::RunFailed = false;
    StartTask(this, Run());
  }

 private:
  // A null error means success. Quit does not end the calling task, so a caller that finishes
  // early must co_return right after. Errors go to stderr, apart from the results on stdout.
  static void Finish(const char* error) {
    if (error != nullptr) std::fprintf(stderr, "S_GamePlay: %s\n", error);
    GamePlayDeveloperStart::RunFailed = error != nullptr;
    Application::Quit();
  }

  Task<void> Run() {
    GameplayManager* level = FindFirstObjectByType<GameplayManager>();
    if (level == nullptr) {
      Finish("the scene has no level driver");
      co_return;
    }
    // Started without the boot: load (or create) the player as the boot does, so the wheel has
    // its cards and the run its saved milestone.
    if (!DataManager::PlayerData) DataManager::InitData();
    LoadLevelData data;
    data.TimeLine = RoadPreview::TimelineId;
    data.Era = RoadPreview::EraId;
    data.Content = RoadPreview::ContentId;
    co_await level->LoadLevel(data);
    // LoadLevel's outcome is read from the level itself: without a wheel there is nothing to play.
    if (!level->Turnable) {
      Finish("the level has no wheel (unknown level, or its turntable does not load)");
      co_return;
    }
    std::printf("level %d,%d,%d loaded: %zu road items\n", data.TimeLine, data.Era, data.Content,
                level->contentGenerator ? level->contentGenerator->generatedObjects.size() : std::size_t{0});
    // The layers must be there before the state is played, because its entry starts the run.
    // Without a GameStateManager nothing is played here, and the wait below runs up to its limit.
    GamePlayDeveloperStart::EnsureLayerRoot();
    if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::InGame);
    const double limit = Time::time() + GamePlayDeveloperStart::TimeLimitSeconds;
    // The level can be destroyed while the task waits; the Ref then gives null where a plain
    // pointer would dangle.
    Ref<GameplayManager> driver(level);
    auto runEnded = WaitUntil([driver, limit] {
      GameplayManager* m = driver.Get();
      return m == nullptr || Time::time() > limit || (m->EndTask() && m->EndTask()->IsCompleted());
    });
    co_await runEnded;
    GameplayManager* m = driver.Get();
    // The wait ends for three reasons: level gone, time up or run finished. Only a completed end
    // task counts as a result, even when the limit has passed as well.
    if (m == nullptr || !m->EndTask() || !m->EndTask()->IsCompleted()) {
      Finish("the run did not end in time");
      co_return;
    }
    std::printf("result: %s\n", m->LastRunWon() ? "win" : "lose");
    std::printf("progress: %d%%\n", m->LastProgress());
    if (DataManager::PlayerData && DataManager::PlayerData->LevelSaveData)
      std::printf("milestone: %g\n", DataManager::PlayerData->LevelSaveData->Milestone);
    // This line is left open while the rewards are added; the next print begins with the line
    // break.
    std::printf("rewards:");
    const auto rewards = m->gamePlayVariable ? m->gamePlayVariable->GetAllRewards() : std::vector<RewardItem>{};
    if (rewards.empty()) std::printf(" none");
    for (const RewardItem& r : rewards) std::printf(" %s(%d) x%d", std::string(EnumName(r.RewardType)).c_str(), r.ItemId, r.Quantity);
    if (const HeroSkillSystem* skills = HeroSkillSystem::Existing()) std::printf("\nhero skills: %s", skills->Summary().c_str());
    std::printf("\nplayed: %.1f s in %d frames\n", Time::time(), Time::frameCount());
    // Puts the results out now, before the further wait for the end screen.
    std::fflush(stdout);
    // The run's end screen, once its buttons are up (the continue button shows after 1 s).
    const double endLimit = Time::time() + 30.0;
    auto endShown = WaitUntil([endLimit] {
      LayerManager* layers = LayerManager::Existing();
      LayerBase* end = layers ? layers->GetLayerBase(LayerType::EndGameLayer) : nullptr;
      return Time::time() > endLimit || (end != nullptr && end->IsActive());
    });
    co_await endShown;
    LayerManager* layers = LayerManager::Existing();
    // A missing end layer is not a failure: its line is simply not printed and the run still
    // finishes as a success.
    if (layers != nullptr && layers->GetLayerBase(LayerType::EndGameLayer) != nullptr) {
      auto settle = Delay(1.5f);
      co_await settle;
      std::printf("end-of-level layer shown\n");
      std::fflush(stdout);
    }
    Finish(nullptr);
  }
};

}  // namespace

void GamePlayDeveloperStart::EnsureLayerRoot() {
  // Each piece on its own: the gameplay scene brings a layer stack of its own but none of the
  // overlays that the main scene holds in the boot, and a blocker made on demand has no canvas.
  const struct {
    // Path under the assets folder without its extension; ".json" is added on loading.
    const char* address;
    // Read for all four pieces before the first is made, so a piece that arrives inside another's
    // template is not noticed.
    bool present;
  } pieces[] = {
      {"ui/overlays/LayerRoot", LayerManager::Existing() != nullptr},
      {"ui/overlays/FullScreenBlocker", FindFirstObjectByType<UIFullScreenBlocker>(true) != nullptr},
      {"ui/overlays/LoadingOverlay", FindFirstObjectByType<UILoadingManager>(true) != nullptr},
      {"ui/overlays/RewardFly", FindFirstObjectByType<RewardFlyManager>(true) != nullptr},
  };
  for (const auto& [address, present] : pieces) {
    if (present) continue;
    std::string error;
    auto t = Template::Load((Application::assetsPath() / (std::string(address) + ".json")).string(), &error);
    if (!t) {
      Log::Error("S_GamePlay: {} does not load: {}", address, error);
      // One piece that fails to load is logged and skipped; the others are still made.
      continue;
    }
    Instantiate(*t);
  }
}

void GamePlayDeveloperStart::Register() {
  if (World::CurrentOrNull() == nullptr) return;
  SceneManager::sceneLoaded().Add([](Scene* scene, LoadSceneMode) {
    // The listener hears every scene load, so other scenes are filtered out here.
    if (scene == nullptr || scene->name() != "S_GamePlay") return;
    if (SceneManager::GetSceneByName("S_Loading") != nullptr) return;  // the boot drives this run
    GameObject* go = GameObject::Create("DeveloperRunStart").Get();
    if (go != nullptr) go->AddComponent<DeveloperRunDriver>();
  });
}

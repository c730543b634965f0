/*
 * Runs whole scene loads against a headless scene manager and records which hooks fired and in
 * which frame. Scenes are registered with a small builder and take a fixed number of frames to
 * load, which makes progress values and frame gaps predictable. A test hands the loader a config
 * whose hooks write to the fixture's log, steps frames, and compares the log with what the scene
 * manager reports. The loader's state is static, so a load has to end within its own test.
 */
#include "framework/shell/SceneLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/HeadlessWorld.h"

namespace {

using eng::Task;

// The text is taken by value because the coroutine still needs it after the caller has returned.
// The log is only pointed to and must outlive the wait.
eng::Task<void> WaitFrames(int frames, std::vector<std::string>* log, std::string doneText) {
  auto wait = eng::DelayFrame(frames);
  co_await wait;
  log->push_back(doneText);
}

// The co_return is never reached, but it makes this a coroutine. The exception therefore ends up
// in the returned task instead of escaping from the call itself.
eng::Task<void> Fail() {
  throw std::runtime_error("hook failed");
  co_return;
}

class SceneLoaderTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    for (const char* name : {"S_Loading", "S_Main", "S_GamePlay", "LoadingScene"})
      eng::SceneManager::RegisterScene(name, [](eng::Scene& s) { eng::GameObject::Create(s.name() + " root"); });
    // Three frames per load give progress steps of one third.
    eng::SceneManager::SetLoadFrames(3);
    // Each test starts with this scene open and active, so it is the previous scene that a plain
    // first load unloads.
    eng::SceneManager::LoadScene("S_Loading");
    ASSERT_FALSE(SceneLoader::IsLoading());
  }
  void TearDown() override {
    Step(30);  // let every load of this test end
    ASSERT_FALSE(SceneLoader::IsLoading());
    HeadlessWorld::TearDown();
  }
  // Hooks that note what ran, with the frame.
  std::shared_ptr<SceneLoadConfig> Recorded(const std::string& scene) {
    // Returned as a shared config so that a test can set flags or replace single hooks before
    // loading. The hooks capture the fixture, so they must not run after it is gone.
    auto c = std::make_shared<SceneLoadConfig>(scene);
    c->OnLoadStarted = [this] { return Note("started"); };
    // Progress goes to its own list, so comparisons of log_ need not list every step. The empty
    // task lets the loader go on at once.
    c->OnLoadingProgress = [this](float p) {
      progress_.push_back(p);
      return Task<void>();
    };
    c->OnSceneLoaded = [this](std::string n) { return Note("loaded " + n); };
    c->OnSceneUnloaded = [this](std::string n) { return Note("unloaded " + n); };
    c->OnLoadCompleted = [this] { return Note("completed"); };
    c->OnLoadCancelled = [this] { return Note("cancelled"); };
    c->OnLoadFinished = [this] { return Note("finished"); };
    return c;
  }
  // Both lists grow together here, so an index in one fits the other.
  Task<void> Note(std::string what) {
    log_.push_back(what);
    frames_.push_back(eng::Time::frameCount());
    return Task<void>();
  }
  // Gives the frame of the first match, or -1 if there is none. It relies on every entry of log_
  // having come through Note, since WaitFrames adds a text without a frame.
  int FrameOf(const std::string& what) const {
    for (std::size_t i = 0; i < log_.size(); ++i)
      if (log_[i] == what) return frames_[i];
    return -1;
  }
  static bool Loaded(const std::string& name) {
    eng::Scene* s = eng::SceneManager::GetSceneByName(name);
    // Finding a scene by name is not enough: it may be known but still loading.
    return s && s->isLoaded();
  }
  static std::string Active() { return eng::SceneManager::GetActiveScene()->name(); }

  std::vector<std::string> log_;
  std::vector<int> frames_;
  std::vector<float> progress_;
};

TEST_F(SceneLoaderTest, ALoadRunsItsHooksInOrderWithProgressUpToOne) {
  SceneLoader::LoadScene(Recorded("S_Main"));
  EXPECT_TRUE(SceneLoader::IsLoading());
  EXPECT_TRUE(SceneLoader::IsSceneLoading("S_Main"));
  Step(12);
  // The old scene is unloaded only after the new one is loaded, so there is no moment without an
  // open scene.
  EXPECT_EQ(log_, (std::vector<std::string>{"started", "loaded S_Main", "unloaded S_Loading", "completed", "finished"}));
  ASSERT_EQ(progress_.size(), 3u);
  // The raw values are 0.3, 0.6 and 0.9. Divided by 0.9 they become 1/3, 2/3 and 1.
  EXPECT_NEAR(progress_[0], 1.f / 3.f, 1e-5);
  EXPECT_NEAR(progress_[1], 2.f / 3.f, 1e-5);
  EXPECT_FLOAT_EQ(progress_[2], 1.f);
  // The finish hook comes one frame after the completed hook, not in the same frame.
  EXPECT_EQ(FrameOf("finished"), FrameOf("completed") + 1);
  EXPECT_EQ(SceneLoader::GetCurrentActiveScene(), "S_Main");
  EXPECT_EQ(Active(), "S_Main");
  EXPECT_FALSE(Loaded("S_Loading"));
  EXPECT_FALSE(SceneLoader::IsSceneLoading("S_Main"));
  EXPECT_FALSE(SceneLoader::IsLoading());
}

TEST_F(SceneLoaderTest, EmptyNamesAndSecondLoadsWithoutBackgroundAreDropped) {
  // Rejected before the start hook, so a caller gets no callback at all for an empty name.
  SceneLoader::LoadScene(Recorded(""));
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(SceneLoader::IsLoading());

  SceneLoader::LoadScene(Recorded("S_Main"));
  auto second = Recorded("S_GamePlay");
  SceneLoader::LoadScene(second);  // dropped: a load is under way
  Step(12);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "started"), 1);
  EXPECT_FALSE(Loaded("S_GamePlay"));

  log_.clear();
  auto a = Recorded("S_GamePlay");
  a->DontUnloadCurrentScene = true;
  SceneLoader::LoadScene(a);
  // The first load above unloaded S_Loading, so this is a real load and not the path for a scene
  // that is already open.
  auto b = Recorded("S_Loading");
  // This flag alone lets the second load start while the first is under way.
  b->LoadInBackGround = true;
  b->DontUnloadCurrentScene = true;
  SceneLoader::LoadScene(b);
  Step(12);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "started"), 2);
  EXPECT_TRUE(Loaded("S_GamePlay"));
  EXPECT_TRUE(Loaded("S_Loading"));
}

// The platform's raw progress holds at 0.9 while the activation is held (here, while the
// progress hook is still busy with the value 1); the hooks and GetLoadingProgress see it
// divided by 0.9.
TEST_F(SceneLoaderTest, ProgressIsRawOverNineTenthsAndActivationWaitsForTheHooks) {
  // Two frames per load give raw values of 0.45 and 0.9, which the loader reports as 0.5 and 1.
  eng::SceneManager::SetLoadFrames(2);
  // A scene that is not being loaded reads as 0, not as an error.
  EXPECT_FLOAT_EQ(SceneLoader::GetLoadingProgress("S_Main"), 0.f);
  auto c = Recorded("S_Main");
  c->OnLoadingProgress = [this](float p) {
    progress_.push_back(p);
    if (p < 1.f) return Task<void>();
    // The hook for the value 1 stays busy for ten frames, and the loader waits for it before it
    // allows activation.
    return WaitFrames(10, &log_, "progress hook done");
  };
  SceneLoader::LoadScene(c);
  Step();
  EXPECT_FLOAT_EQ(SceneLoader::GetLoadingProgress("S_Main"), 0.5f);  // raw 0.45
  Step();
  EXPECT_FLOAT_EQ(SceneLoader::GetLoadingProgress("S_Main"), 1.f);  // raw 0.9
  // Ten frames have passed by now. The hook started around the second and waits ten, so it is
  // still running.
  Step(8);
  EXPECT_FLOAT_EQ(SceneLoader::GetLoadingProgress("S_Main"), 1.f);
  EXPECT_FALSE(Loaded("S_Main"));  // activation still held
  Step(10);
  EXPECT_TRUE(Loaded("S_Main"));
  // The value stays at 1 for many frames, yet the hook is called only when it changes.
  EXPECT_EQ(progress_, (std::vector<float>{0.5f, 1.f}));
}

TEST_F(SceneLoaderTest, CancellationOnlyWhenAllowed) {
  auto fixed = Recorded("S_Main");
  SceneLoader::LoadScene(fixed);
  Step();
  // CanBeCancelled was left at its default, so both ways of cancelling are ignored and the load
  // completes.
  SceneLoader::CancelLoading("S_Main");
  SceneLoader::CancelAllLoadings();
  Step(12);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "completed"), log_.end());
  EXPECT_EQ(std::find(log_.begin(), log_.end(), "cancelled"), log_.end());

  log_.clear();
  auto c = Recorded("S_GamePlay");
  c->CanBeCancelled = true;
  SceneLoader::LoadScene(c);
  Step();
  SceneLoader::CancelLoading("S_GamePlay");
  Step(12);
  // Cancelling replaces everything after the start: neither the completed nor the finished hook
  // follows, so clean-up for this case belongs in OnLoadCancelled.
  EXPECT_EQ(log_, (std::vector<std::string>{"started", "cancelled"}));
  EXPECT_FALSE(SceneLoader::IsSceneLoading("S_GamePlay"));
  EXPECT_FALSE(SceneLoader::IsLoading());
  // A cancelled load leaves the loader's record on the last scene that did load.
  EXPECT_EQ(SceneLoader::GetCurrentActiveScene(), "S_Main");
  SceneLoader::CancelLoading("S_GamePlay");  // nothing under way: nothing happens
}

TEST_F(SceneLoaderTest, CancellingWithALoadingScreenUnloadsIt) {
  auto c = Recorded("S_Main");
  c->CanBeCancelled = true;
  c->ShowLoadingScreen = true;
  SceneLoader::LoadScene(c);
  Step(5);  // the loading scene is in, the target is loading
  ASSERT_TRUE(Loaded("LoadingScene"));
  ASSERT_TRUE(SceneLoader::IsSceneLoading("S_Main"));
  SceneLoader::CancelAllLoadings();
  Step(5);
  // The loading scene's own load and unload call none of the config's hooks, so the log matches a
  // cancel without a screen.
  EXPECT_EQ(log_, (std::vector<std::string>{"started", "cancelled"}));
  EXPECT_FALSE(Loaded("LoadingScene"));
}

TEST_F(SceneLoaderTest, AnOpenSceneIsOnlyMadeActive) {
  auto first = Recorded("S_Main");
  first->DontUnloadCurrentScene = true;
  first->DontActiveNewScene = true;
  SceneLoader::LoadScene(first);
  Step(12);
  // The two answers differ on purpose: the scene manager still has S_Loading active, while the
  // loader records the last scene it loaded.
  EXPECT_EQ(Active(), "S_Loading");
  EXPECT_EQ(SceneLoader::GetCurrentActiveScene(), "S_Main");
  log_.clear();

  auto again = Recorded("S_Loading");  // open already
  again->DontActiveNewScene = true;
  again->DontUnloadCurrentScene = true;
  // S_Loading is active at this point. Moving away from it first makes the loader's switch back
  // visible.
  eng::SceneManager::SetActiveScene(eng::SceneManager::GetSceneByName("S_Main"));
  SceneLoader::LoadScene(again);
  Step(3);
  EXPECT_EQ(Active(), "S_Loading");  // made active despite DontActiveNewScene
  EXPECT_EQ(SceneLoader::GetCurrentActiveScene(), "S_Main");  // unchanged on this path
  EXPECT_EQ(log_, (std::vector<std::string>{"started", "loaded S_Loading", "completed", "finished"}));
  EXPECT_FALSE(SceneLoader::IsSceneLoading("S_Loading"));
}

TEST_F(SceneLoaderTest, ALoadingScreenUnloadsThePreviousSceneWhateverTheFlagSays) {
  auto keep = Recorded("S_Main");
  keep->DontUnloadCurrentScene = true;
  SceneLoader::LoadScene(keep);
  Step(12);
  EXPECT_TRUE(Loaded("S_Loading"));  // no loading screen: the flag is honoured

  log_.clear();
  auto screen = Recorded("S_GamePlay");
  screen->ShowLoadingScreen = true;
  screen->DontUnloadCurrentScene = true;
  bool sawLoadingScene = false;
  // Checked inside the hook because the loading scene is open only while the load runs. This
  // replaces the recording hook, so the log gets no "loaded" entry.
  screen->OnSceneLoaded = [&](std::string) {
    sawLoadingScene = Loaded("LoadingScene");
    return Task<void>();
  };
  SceneLoader::LoadScene(screen);
  Step(20);
  EXPECT_TRUE(sawLoadingScene);
  EXPECT_FALSE(Loaded("LoadingScene"));
  EXPECT_FALSE(Loaded("S_Main"));  // the previous scene went even with DontUnloadCurrentScene
  // Only the scene that was active before, S_Main, is unloaded. S_Loading, kept open by the first
  // load, is left alone.
  EXPECT_TRUE(Loaded("S_Loading"));
  EXPECT_EQ(Active(), "S_GamePlay");
  EXPECT_NE(std::find(log_.begin(), log_.end(), "unloaded S_Main"), log_.end());
}

TEST_F(SceneLoaderTest, TheFlagClearsWithoutWaitingForOnLoadFinished) {
  auto c = Recorded("S_Main");
  c->OnLoadFinished = [this] { return WaitFrames(5, &log_, "finished late"); };
  SceneLoader::LoadScene(c);
  // The load itself is over by now and the finish hook has begun its five-frame wait, so the flag
  // and the hook can be told apart.
  Step(8);
  EXPECT_FALSE(SceneLoader::IsLoading());
  EXPECT_EQ(std::find(log_.begin(), log_.end(), "finished late"), log_.end());
  Step(6);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "finished late"), log_.end());
}

// The boot writes its finish hook as a coroutine lambda with captures; the loader's copy of
// the options holds that closure, so it must last until the hook's task ends.
TEST_F(SceneLoaderTest, ACapturingCoroutineFinishHookKeepsItsCapturesUntilItEnds) {
  auto token = std::make_shared<int>(7);
  // Watches the capture without owning it, so it expires exactly when the last copy of the closure
  // is gone.
  std::weak_ptr<int> watch = token;
  {
    SceneLoadConfig config("S_Main");
    // A coroutine lambda's captures live in the closure object, not in the coroutine frame. If the
    // closure went away during the wait, the lines after co_await would read freed memory.
    config.OnLoadFinished = [token, log = &log_, text = std::string("finished, long enough to live on the heap")]()
        -> Task<void> {
      auto wait = eng::DelayFrame(4);
      co_await wait;
      log->push_back(text + " " + std::to_string(*token));
    };
    SceneLoader::LoadScene(std::move(config));
  }
  // The local config is already gone. With this reference dropped too, only what the loader keeps
  // can hold the token alive.
  token.reset();
  while (SceneLoader::IsLoading()) Step(1);
  Step(2);  // the hook has started and waits
  EXPECT_FALSE(watch.expired());
  Step(6);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "finished, long enough to live on the heap 7");
  EXPECT_TRUE(watch.expired());  // released once the hook ended
}

TEST_F(SceneLoaderTest, FailuresEndTheLoadQuietly) {
  auto c = Recorded("S_Main");
  // Replaces the recording start hook. The log stays empty because the failure ends the load
  // before any later hook, the cancelled and finished ones included.
  c->OnLoadStarted = [] { return Fail(); };
  SceneLoader::LoadScene(c);
  Step(12);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(SceneLoader::IsLoading());
  EXPECT_FALSE(Loaded("S_Main"));

  // A scene the platform cannot build: no OnSceneLoaded, no activation, the rest goes on.
  auto unknown = Recorded("NoSuchScene");
  SceneLoader::LoadScene(unknown);
  Step(12);
  EXPECT_EQ(log_, (std::vector<std::string>{"started", "unloaded S_Loading", "completed", "finished"}));
  EXPECT_FALSE(SceneLoader::IsLoading());
}

TEST_F(SceneLoaderTest, UnloadingAndActivating) {
  auto done = SceneLoader::UnloadSceneAsync("S_GamePlay");
  EXPECT_TRUE(done.IsSucceeded());  // not loaded: at once
  EXPECT_FALSE(SceneLoader::ActiveScene("S_GamePlay"));
  eng::SceneManager::LoadScene("S_GamePlay", eng::LoadSceneMode::Additive);
  EXPECT_TRUE(SceneLoader::ActiveScene("S_GamePlay"));
  EXPECT_EQ(Active(), "S_GamePlay");
  // The scene is loaded this time, so the unload needs frames and the task is pending at first.
  auto unload = SceneLoader::UnloadSceneAsync("S_GamePlay");
  EXPECT_TRUE(unload.IsPending());
  Step(2);
  EXPECT_TRUE(unload.IsSucceeded());
  EXPECT_FALSE(Loaded("S_GamePlay"));
  eng::SceneManager::LoadScene("S_GamePlay", eng::LoadSceneMode::Additive);
  // The token is cancelled before the call, so the task ends as cancelled rather than succeeded.
  auto cancelled = SceneLoader::UnloadSceneAsync("S_GamePlay", eng::CancellationToken::Canceled());
  Step();
  EXPECT_TRUE(cancelled.IsCanceled());
}

// The start-up order: the main scene beside the boot scene, the gameplay scene started in the
// background from the main scene's hook, and the boot scene dropped when the gameplay
// scene's load has finished.
TEST_F(SceneLoaderTest, StartUpLoadsMainThenGameplayInTheBackground) {
  auto main = std::make_shared<SceneLoadConfig>(SCENE_NAME::S_Main);
  main->DontUnloadCurrentScene = true;
  main->DontActiveNewScene = true;
  // Runs while the main scene's load is still under way. Without LoadInBackGround the gameplay
  // load would be dropped as a second load.
  main->OnSceneLoaded = [](std::string) {
    auto gameplay = std::make_shared<SceneLoadConfig>(SCENE_NAME::S_GamePlay);
    gameplay->LoadInBackGround = true;
    gameplay->DontUnloadCurrentScene = true;
    gameplay->DontActiveNewScene = true;
    // Both loads leave the active scene alone, so the boot scene is still active here. The hook
    // makes the gameplay scene active before it unloads the boot scene.
    gameplay->OnLoadFinished = [] {
      SceneLoader::ActiveScene("S_GamePlay");
      return SceneLoader::UnloadSceneAsync("S_Loading");
    };
    SceneLoader::LoadScene(gameplay);
    return Task<void>();
  };
  SceneLoader::LoadScene(main);
  Step(30);
  EXPECT_TRUE(Loaded("S_Main"));
  EXPECT_TRUE(Loaded("S_GamePlay"));
  EXPECT_FALSE(Loaded("S_Loading"));
  EXPECT_EQ(Active(), "S_GamePlay");
  EXPECT_EQ(SceneLoader::GetCurrentActiveScene(), "S_GamePlay");
}

}  // namespace

// Named delayed calls on components: they wait in game time, several of one name stack, a cancel
// drops them all, an unknown or argument-taking name schedules nothing, and a call never outlives
// its component.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/tween/TweenManager.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

class Refresher : public Component {
 public:
  int refreshes = 0;
  int pings = 0;
  // Makes one repeat only: Refresh clears it before scheduling itself, so the repeated call does
  // not schedule a third.
  bool again = false;
  void Refresh() {
    ++refreshes;
    if (again) {
      again = false;
      Invoke("Refresh", 0.5f);
    }
  }
  void Ping() { ++pings; }
  // Exists for its parameter: it is registered like the others, yet a delayed call by name has no
  // argument to give it.
  void SetSpeed(float) {}
};

class InvokeTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    // SetUp runs before every test, while the static flag limits the registrations to the first
    // one in the process.
    static bool registered = false;
    if (!registered) {
      RegisterMethod<Refresher>("Refresh", &Refresher::Refresh);
      RegisterMethod<Refresher>("Ping", &Refresher::Ping);
      RegisterMethod<Refresher>("SetSpeed", &Refresher::SetSpeed);
      registered = true;
    }
    tweens = TweenManager::Current();
    // With automatic updates off, the delays move only when Advance calls Update.
    tweens->SetAutoUpdate(false);
    go = GameObject::Create("list");
    r = go->AddComponent<Refresher>();
  }
  void Advance(float seconds, float dt = 0.05f) {
    // The small margin keeps float rounding from adding a step: 0.2 seconds at 0.05 gives four
    // updates. The loop counts unscaled time, so it also ends at a time scale of 0, where each
    // update passes a scaled delta of 0.
    for (float t = 0; t < seconds - 1e-6f; t += dt) tweens->Update(dt * Time::timeScale(), dt);
  }
  TweenManager* tweens = nullptr;
  GameObject* go = nullptr;
  Refresher* r = nullptr;
};

}  // namespace

TEST_F(InvokeTest, WaitsInGameTimeAndStacksByName) {
  r->Invoke("Refresh", 0.3f);
  r->Invoke("Refresh", 0.6f);
  r->Invoke("Ping", 0.1f);
  EXPECT_TRUE(r->IsInvoking("Refresh"));
  EXPECT_TRUE(r->IsInvoking());
  EXPECT_FALSE(r->IsInvoking("Other"));
  // Elapsed time is 0.2 here, past Ping's 0.1 only; the next advances bring it to about 0.4 and
  // 0.7, past the two Refresh delays of 0.3 and 0.6 in turn.
  Advance(0.2f);
  EXPECT_EQ(r->pings, 1);
  EXPECT_EQ(r->refreshes, 0);
  EXPECT_FALSE(r->IsInvoking("Ping"));
  Advance(0.2f);
  EXPECT_EQ(r->refreshes, 1);
  EXPECT_TRUE(r->IsInvoking("Refresh")) << "the second call of the same name still waits";
  Advance(0.3f);
  EXPECT_EQ(r->refreshes, 2);
  EXPECT_FALSE(r->IsInvoking());
}

TEST_F(InvokeTest, CancelDropsEveryCallOfTheNameOnly) {
  r->Invoke("Refresh", 0.3f);
  r->Invoke("Refresh", 0.3f);
  r->Invoke("Ping", 0.3f);
  r->CancelInvoke("Refresh");
  EXPECT_FALSE(r->IsInvoking("Refresh"));
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Advance(1.f);
  EXPECT_EQ(r->refreshes, 0);
  EXPECT_EQ(r->pings, 1);

  r->Invoke("Refresh", 0.3f);
  r->Invoke("Ping", 0.3f);
  r->CancelInvoke();
  EXPECT_FALSE(r->IsInvoking());
  Advance(1.f);
  EXPECT_EQ(r->refreshes, 0);
  EXPECT_EQ(r->pings, 1);
}

TEST_F(InvokeTest, TimeScaleZeroHoldsTheCall) {
  r->Invoke("Ping", 0.2f);
  Time::SetTimeScale(0.f);
  Advance(1.f);
  EXPECT_EQ(r->pings, 0);
  Time::SetTimeScale(1.f);
  // The held second counted for nothing, so the whole 0.2 delay is still to run.
  Advance(0.25f);
  EXPECT_EQ(r->pings, 1);
}

TEST_F(InvokeTest, AMethodMayInvokeItselfAgain) {
  r->again = true;
  r->Invoke("Refresh", 0.1f);
  // Refresh runs at about 0.1 and schedules itself 0.5 later, at about 0.6. The next advance ends
  // at about 0.75, which covers it.
  Advance(0.15f);
  EXPECT_EQ(r->refreshes, 1);
  EXPECT_TRUE(r->IsInvoking("Refresh"));
  Advance(0.6f);
  EXPECT_EQ(r->refreshes, 2);
}

TEST_F(InvokeTest, NamesThatCannotBeCalledAreLoggedAndScheduleNothing) {
  std::vector<std::string> errors;
  const int watcher = Log::AddWatcher([&](LogLevel level, std::string_view msg) {
    if (level == LogLevel::Error) errors.emplace_back(msg);
  });
  // One name was never registered and the other takes an argument. Each must log exactly one error
  // that contains the name, hence the clear on every pass.
  for (const char* name : {"Missing", "SetSpeed"}) {
    errors.clear();
    r->Invoke(name, 0.1f);
    EXPECT_FALSE(r->IsInvoking(name)) << name;
    ASSERT_EQ(errors.size(), 1u) << name;
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
  }
  Log::RemoveWatcher(watcher);
}

TEST_F(InvokeTest, ACallNeverOutlivesItsComponent) {
  r->Invoke("Ping", 0.1f);
  Object::DestroyImmediate(r);
  Advance(0.5f);  // ASan sees any call into the freed component
  EXPECT_EQ(tweens->ActiveCount(), 0);

  // The second half destroys the whole object instead of the component alone; the pending call
  // must vanish either way.
  Refresher* other = go->AddComponent<Refresher>();
  other->Invoke("Ping", 0.1f);
  Object::DestroyImmediate(go);
  Advance(0.5f);
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

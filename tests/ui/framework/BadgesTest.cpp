/*
 * Raises keys on the shared NotifyFactory and checks what plain listeners hear and what badges
 * show. InvokeNotify only queues a value; a frame later it is stored under its key and then passed
 * to the listeners, so the tests step between raising and checking. A key and its value exist only
 * while something listens to it. The last test covers the scale pulse on its own, without any key.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/NotifyElement.h"
#include "ui/framework/NotifyElementWithMutilpleKeys.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/framework/NotifyScaleAnim.h"

using namespace eng;

namespace {

class BadgesTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    factory = NotifyFactory::Instance();
  }
  // A listener object that journals what it hears.
  struct Ear : Component {
    // Points at the fixture's journal. Hear() uses it unchecked, so an Ear has to come from
    // MakeEar().
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> extra;
    // Journals before running extra, so a listener that removes itself or throws still leaves its
    // entry, such as "A+" for true or "C-" for false.
    void Hear(bool v) {
      log->push_back(name + (v ? "+" : "-"));
      if (extra) extra();
    }
  };
  // All ears write to the same journal, so its order is the order in which listeners were called.
  Ear* MakeEar(const std::string& name) {
    Ear* e = Node(name, canvas)->AddComponent<Ear>().Get();
    e->log = &log;
    e->name = name;
    return e;
  }
  // A badge from code: fields set before it wakes, as the template loader does.
  template <typename B>
  B* MakeBadge(const std::string& name, std::function<void(B&)> setup) {
    GameObject* go = Node(name, canvas);
    go->SetActive(false);
    go->AddComponent<Image>();
    B* b = go->AddComponent<B>().Get();
    setup(*b);
    b->OnValidate();
    go->SetActive(true);
    return b;
  }

  NotifyFactory* factory = nullptr;
  std::vector<std::string> log;
};

TEST_F(BadgesTest, ValuesReachListenersAndTheStateOneFrameLaterAndKeysLiveWithTheirListeners) {
  factory->InvokeNotify(NotifyKeyName::FreeGem, true);  // nobody listens: lost
  Step(2);
  EXPECT_FALSE(factory->HasKey(NotifyKeyName::FreeGem));

  Ear* a = MakeEar("A");
  Ear* b = MakeEar("B");
  factory->RegisterNotify(NotifyKeyName::FreeGem, a, &Ear::Hear);
  factory->RegisterNotify(NotifyKeyName::FreeGem, a, &Ear::Hear);  // same identity: one entry
  factory->RegisterNotify(NotifyKeyName::FreeGem, b, &Ear::Hear);
  EXPECT_EQ(factory->ListenerCount(NotifyKeyName::FreeGem), 2u);
  EXPECT_FALSE(factory->GetNotifyState(NotifyKeyName::FreeGem)) << "a value raised before any listener is lost";

  factory->InvokeNotify(NotifyKeyName::FreeGem, true);
  EXPECT_FALSE(factory->GetNotifyState(NotifyKeyName::FreeGem)) << "same frame: still the old value";
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_TRUE(factory->GetNotifyState(NotifyKeyName::FreeGem));
  EXPECT_EQ(log, (std::vector<std::string>{"A+", "B+"}));

  // B still listens, so the key and its value stay.
  factory->UnregisterNotify(NotifyKeyName::FreeGem, a, &Ear::Hear);
  EXPECT_TRUE(factory->GetNotifyState(NotifyKeyName::FreeGem));
  factory->UnregisterNotify(NotifyKeyName::FreeGem, b, &Ear::Hear);
  EXPECT_FALSE(factory->HasKey(NotifyKeyName::FreeGem)) << "dropped with its last listener";
  factory->RegisterNotify(NotifyKeyName::FreeGem, a, &Ear::Hear);
  EXPECT_FALSE(factory->GetNotifyState(NotifyKeyName::FreeGem)) << "and its value with it";
}

// The walk starts with A, B, C and D. A runs and unregisters itself and B, so B is skipped; C runs
// and destroys D, so D is skipped. Only C is left registered.
TEST_F(BadgesTest, RaiseWalksASnapshotSkipsRemovedOrDeadListenersAndStopsAtAFailure) {
  Ear* a = MakeEar("A");
  Ear* b = MakeEar("B");
  Ear* c = MakeEar("C");
  Ear* d = MakeEar("D");
  for (Ear* e : {a, b, c, d}) factory->RegisterNotify(NotifyKeyName::DailyGift, e, &Ear::Hear);
  // A removes itself and B; C destroys D mid-walk.
  a->extra = [&] {
    factory->UnregisterNotify(NotifyKeyName::DailyGift, a, &Ear::Hear);
    factory->UnregisterNotify(NotifyKeyName::DailyGift, b, &Ear::Hear);
  };
  // Destruction has to be immediate, so that D is already dead when the walk reaches it.
  c->extra = [&] { Object::DestroyImmediate(d->gameObject()); };
  factory->InvokeNotify(NotifyKeyName::DailyGift, true);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A+", "C+"}));
  EXPECT_EQ(factory->ListenerCount(NotifyKeyName::DailyGift), 1u) << "the dead listener was dropped";

  // A failing listener stops the rest of its raise; the failure goes to the unobserved sink.
  log.clear();
  // E registers after C, so its missing entry shows that the failure in C ended the walk.
  Ear* e = MakeEar("E");
  factory->RegisterNotify(NotifyKeyName::DailyGift, e, &Ear::Hear);
  // Also replaces C's earlier action, which would otherwise touch the destroyed D again.
  c->extra = [] { throw std::runtime_error("badge rule failed"); };
  std::vector<std::string> failures;
  // The sink refers to the local failures vector, so the previous sink has to be put back before
  // this test returns.
  auto previous = SetUnobservedFailureSink([&](std::exception_ptr p) {
    try {
      std::rethrow_exception(p);
    } catch (const std::exception& ex) {
      failures.push_back(ex.what());
    }
  });
  factory->InvokeNotify(NotifyKeyName::DailyGift, false);
  Step(2);
  SetUnobservedFailureSink(previous);
  EXPECT_EQ(log, (std::vector<std::string>{"C-"}));
  EXPECT_EQ(failures, (std::vector<std::string>{"badge rule failed"}));
  // The first raise left true here, so reading false proves that the failed raise still stored its
  // value.
  EXPECT_FALSE(factory->GetNotifyState(NotifyKeyName::DailyGift)) << "the value was stored before the walk";
}

TEST_F(BadgesTest, SingleAndMultiKeyBadgesShowTheirMark) {
  auto* none = MakeBadge<NotifyElement>("None", [](NotifyElement& b) { b.keyName = NotifyKeyName::None; });
  auto* gift = MakeBadge<NotifyElement>("Gift", [](NotifyElement& b) { b.keyName = NotifyKeyName::DailyGift; });
  auto* hero = MakeBadge<NotifyElementWithMutilpleKeys>("Hero", [](NotifyElementWithMutilpleKeys& b) {
    b.keyNames = {NotifyKeyName::HeroUpgradable, NotifyKeyName::HeroPurchasable};
  });
  Step();
  EXPECT_FALSE(none->IsShown()) << "a badge without key shows its off state";
  EXPECT_FALSE(factory->HasKey(NotifyKeyName::None));
  EXPECT_FALSE(gift->IsShown());
  EXPECT_FALSE(hero->IsShown());

  // Rows run in order and build on the values left by the rows before. The fourth turns
  // HeroUpgradable off while HeroPurchasable is still on, so the hero badge stays lit until the
  // fifth turns that off too.
  struct Raise {
    NotifyKeyName key;
    bool on;
    bool giftShown, heroShown;
  } raises[] = {
      {NotifyKeyName::DailyGift, true, true, false},
      {NotifyKeyName::HeroUpgradable, true, true, true},
      {NotifyKeyName::HeroPurchasable, true, true, true},
      {NotifyKeyName::HeroUpgradable, false, true, true},  // the other key still reads on
      {NotifyKeyName::HeroPurchasable, false, true, false},
      {NotifyKeyName::DailyGift, false, false, false},
  };
  for (const Raise& r : raises) {
    factory->InvokeNotify(r.key, r.on);
    Step();
    EXPECT_EQ(gift->IsShown(), r.giftShown) << EnumName(r.key) << r.on;
    EXPECT_EQ(hero->IsShown(), r.heroShown) << EnumName(r.key) << r.on;
  }

  // A badge made later starts from the value the key holds.
  factory->InvokeNotify(NotifyKeyName::HeroPurchasable, true);
  Step();
  // ArenaPass is never raised here, so the mark can come only from the value HeroPurchasable
  // already holds.
  auto* late = MakeBadge<NotifyElementWithMutilpleKeys>("Late", [](NotifyElementWithMutilpleKeys& b) {
    b.keyNames = {NotifyKeyName::ArenaPass, NotifyKeyName::HeroPurchasable};
  });
  Step();
  EXPECT_TRUE(late->IsShown());

  Object::DestroyImmediate(gift->gameObject());
  EXPECT_FALSE(factory->HasKey(NotifyKeyName::DailyGift)) << "the destroyed badge removed itself";
  Object::DestroyImmediate(late->gameObject());
  // Both the late and the hero badge listen to HeroPurchasable, so the key goes only once the two
  // are destroyed.
  Object::DestroyImmediate(hero->gameObject());
  EXPECT_FALSE(factory->HasKey(NotifyKeyName::HeroPurchasable));
}

TEST_F(BadgesTest, PulseRestoresItsCapturedScaleAndNeverGrows) {
  // With steps of 0.1 s the pulse can be checked at exact points of its run.
  RestartWithStep(0.1f);
  GameObject* go = Node("Badge", canvas);
  // A base of 2 tells a restored captured scale apart from a plain reset to 1.
  Rect(go)->SetLocalScale({2, 2, 2});
  NotifyScaleAnim* pulse = go->AddComponent<NotifyScaleAnim>().Get();
  pulse->StartScaleAnim();
  Step(3);
  EXPECT_GT(Rect(go)->localScale().x, 2.f);
  pulse->StartScaleAnim();  // restores first, then captures 2 again
  // Five steps are 0.5 s, the top of the pulse. Had the restart captured the already grown scale,
  // the peak would be above 2.4 and each restart would enlarge the badge.
  Step(5);
  EXPECT_NEAR(Rect(go)->localScale().x, 2.4f, 1e-4f) << "2 x 1.2 at the top of the pulse";
  pulse->StopScaleAnim();
  EXPECT_EQ(Rect(go)->localScale(), Vector3(2.f));
  EXPECT_FALSE(pulse->IsPlaying());

  pulse->ActiveOnStart = true;
  // The flag takes effect on enabling, so the object is switched off and on again.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(pulse->IsPlaying()) << "starts whenever enabled";
  Step(2);
  go->SetActive(false);
  EXPECT_EQ(Rect(go)->localScale(), Vector3(2.f)) << "and stops when disabled";

  pulse->ActiveOnStart = false;
  go->SetActive(true);
  // Two loops of 0.5 s take 1 s, so the 12 steps below, 1.2 s, run past the end.
  pulse->loopCount = 2;
  pulse->StartScaleAnim();
  Step(12);
  EXPECT_FALSE(pulse->IsPlaying()) << "up and back once";
  EXPECT_NEAR(Rect(go)->localScale().x, 2.f, 1e-4f);
}

}  // namespace

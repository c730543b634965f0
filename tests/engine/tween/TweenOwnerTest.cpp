// Tweens and their owners: owner-first factories, a link that moves, sequences that refuse
// changes once playing, conveniences that die with their target or their owner, and kills that reuse slots while stepping goes on.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// Takes automatic stepping off the frame, so a tween moves only when a test calls Update and each
// expected value follows from the seconds passed in. The manager is fetched after the base set-up
// has run and is looked up afresh for each test.
class TweenOwnerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    tweens = TweenManager::Current();
    tweens->SetAutoUpdate(false);
  }
  TweenManager* tweens = nullptr;
};

}  // namespace

TEST_F(TweenOwnerTest, OwnerFirstFactoriesDieWithTheirOwner) {
  GameObject* go = GameObject::Create("owner");
  float a = 0.f, b = 0.f;
  int calls = 0, timerEnds = 0;
  std::vector<Tween> made;
  made.push_back(Tween::FromTo<float>(go, 0.f, 1.f, 1.f, [&](float v) { a = v; }));
  made.push_back(Tween::To<float>(go, [&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f));
  made.push_back(Tween::DelayedCall(go, 0.5f, [&] { ++calls; }));
  made.push_back(Tween::Timer(go, 1.f).OnKill([&] { ++timerEnds; }));
  made.push_back(Sequence::Create(go).AppendInterval(1.f));
  // A quarter second is short of the delayed call's 0.5 and of the one-second tweens, so all five
  // are still running when the owner dies.
  tweens->Update(0.25f, 0.25f);
  for (const auto& t : made) EXPECT_TRUE(t.IsActive());
  Object::DestroyImmediate(go);
  // Checked before another step: the owner's destruction itself ends the tweens, not the next
  // update noticing it.
  for (const auto& t : made) EXPECT_FALSE(t.IsActive());
  // OnKill runs for a timer cut short at 0.25 of its second, so it reports the end of the tween's
  // life and not that the time ran out.
  EXPECT_EQ(timerEnds, 1);
  // This second would carry the delayed call past 0.5 and `a` to 1. The count stays 0 and `a`
  // keeps 0.25, the value of its last step.
  tweens->Update(1.f, 1.f);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenOwnerTest, SetLinkMovesTheTweenToTheNewOwner) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  float v = 0.f;
  // A pulse re-linked every time it is restarted, as UI code does.
  Tween pulse = Tween::FromTo<float>(0.f, 1.f, 1.f, [&](float x) { v = x; }).SetLoops(-1, LoopType::Yoyo);
  // Linking to the same owner again and again must leave nothing behind that still ties the tween
  // to `first` after the move below.
  for (int i = 0; i < 100; ++i) pulse.SetLink(first);
  pulse.SetLink(second);
  Object::DestroyImmediate(first);
  EXPECT_TRUE(pulse.IsActive()) << "the first owner's death must not reach a tween linked elsewhere";
  tweens->Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  Object::DestroyImmediate(second);
  // The pulse loops for ever, so only the death of its present owner can have ended it here.
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenOwnerTest, StartedSequenceRefusesChangesFromItsOwnCallbacks) {
  std::vector<std::string> errors;
  // The message is a view, so its text is copied into a string that is still there when the checks
  // read it.
  const int watcher = Log::AddWatcher([&](LogLevel level, std::string_view msg) {
    if (level == LogLevel::Error) errors.emplace_back(msg);
  });
  Sequence seq = Sequence::Create();
  std::vector<std::string> log;
  float x = 0.f;
  // A second handle to the same sequence; the callback uses it to alter the sequence from inside
  // its own step.
  Sequence self = seq;
  seq.AppendCallback([&] {
       log.push_back("first");
       // Each of these would grow the item list the sequence is walking.
       for (int i = 0; i < 64; ++i) self.AppendCallback([&] { log.push_back("late"); });
       self.Append(Tween::FromTo<float>(0.f, 1.f, 1.f, [&](float v) { x = v; }));
       self.AppendInterval(5.f).Join(Tween::Timer(1.f)).Insert(0.f, Tween::Timer(1.f));
     })
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("second"); });
  // Eight steps of 0.125 make one second, twice the laid-out 0.5. Had the five-second interval
  // been taken in, the sequence would still be active afterwards.
  for (int i = 0; i < 8; ++i) tweens->Update(0.125f, 0.125f);
  // The watcher writes into the local `errors`, so it has to be gone before that vector is.
  Log::RemoveWatcher(watcher);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(seq.IsActive()) << "its length did not change";
  EXPECT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("sequence"), std::string::npos);

  // Before it starts, it is laid out freely.
  Sequence fresh = Sequence::Create();
  fresh.AppendInterval(0.25f).AppendCallback([&] { log.push_back("fresh"); });
  // One step longer than the interval passes both items: the callback at 0.25 still runs when a
  // single step of 0.5 jumps over its time.
  tweens->Update(0.5f, 0.5f);
  EXPECT_EQ(log.back(), "fresh");
}

TEST_F(TweenOwnerTest, KilledTweensFreeTheirSlotsWithoutDoubleSteps) {
  // Kill half, make as many again (reusing the freed slots) and step: every live tween is
  // stepped exactly once per step, never twice through a stale entry.
  constexpr int kCount = 200;
  // One counter per tween, numbered by creation: 0 to 199 for the first batch, even numbers from
  // 200 for the replacements. The odd ones above 200 stay unused.
  std::vector<int> writes(kCount * 2, 0);
  std::vector<Tween> live;
  for (int i = 0; i < kCount; ++i)
    live.push_back(Tween::FromTo<float>(0.f, 1.f, 10.f, [&writes, i](float) { ++writes[static_cast<std::size_t>(i)]; }));
  tweens->Update(0.1f, 0.1f);
  // The even half dies after a single write, which makes 100 slots free for the 100 tweens made
  // next.
  for (int i = 0; i < kCount; i += 2) live[static_cast<std::size_t>(i)].Kill();
  for (int i = kCount; i < kCount * 2; i += 2)
    live.push_back(Tween::FromTo<float>(0.f, 1.f, 10.f, [&writes, i](float) { ++writes[static_cast<std::size_t>(i)]; }));
  for (int f = 0; f < 3; ++f) tweens->Update(0.1f, 0.1f);
  // Killed tweens keep their one write; survivors have 1 + 3 = 4. A higher count would mean a
  // tween was stepped twice in one update, a lower one that it was skipped.
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(writes[static_cast<std::size_t>(i)], i % 2 == 0 ? 1 : 4) << i;
  for (int i = kCount; i < kCount * 2; i += 2) EXPECT_EQ(writes[static_cast<std::size_t>(i)], 3) << i;
  // 100 survivors and 100 replacements make 200 again.
  EXPECT_EQ(tweens->ActiveCount(), kCount);
}

namespace {

// A convenience that writes through `target`'s transform or graphic.
struct TargetCase {
  const char* name;
  // Builds the tween without an owner link; the test adds that link itself. The target needs a
  // RectTransform and a Graphic, since some cases use them unchecked.
  std::function<Tween(GameObject* target)> make;
};

std::vector<TargetCase> TargetCases() {
  return {
      {"Tween::Scale", [](GameObject* g) { return Tween::Scale(g->transform(), 2.f, 1.f); }},
      {"Tween::Move", [](GameObject* g) { return Tween::Move(g->transform(), Vector3(1.f), 1.f); }},
      {"Tween::PunchScale", [](GameObject* g) { return Tween::PunchScale(g->transform(), Vector3(1.f), 1.f); }},
      {"UiTween::AnchorPos",
       [](GameObject* g) {
         return UiTween::AnchorPos(static_cast<RectTransform*>(g->transform()), Vector2(5.f), 1.f);
       }},
      {"UiTween::Fade(Graphic)", [](GameObject* g) { return UiTween::Fade(g->GetComponent<Graphic>(), 0.f, 1.f); }},
  };
}

}  // namespace

TEST_F(TweenOwnerTest, AConvenienceLinkedToAnOwnerDiesWithItsTargetOrItsOwner) {
  for (const TargetCase& c : TargetCases()) {
    // Both orders are needed, as the tween hangs on two objects and either death alone must end
    // it.
    for (bool targetFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (targetFirst ? ": the target dies first" : ": the owner dies first"));
      GameObject* owner = GameObject::Create("owner");
      GameObject* target = GameObject::CreateWith<RectTransform>("target");
      target->AddComponent<Graphic>();
      int kills = 0;
      // Here SetLink adds to the tie with the target and does not replace it: the target's death
      // still has to kill the tween.
      Tween t = c.make(target).SetLink(owner).OnKill([&] { ++kills; });
      tweens->Update(0.25f, 0.25f);
      ASSERT_TRUE(t.IsActive());
      Object::DestroyImmediate(targetFirst ? target : owner);
      EXPECT_FALSE(t.IsActive());
      EXPECT_EQ(kills, 1);
      // Stepping on writes nothing through the dead target (the sanitizer builds see it).
      tweens->Update(0.25f, 0.25f);
      // The other object dies after the tween has gone. The kill count must stay at 1, so its
      // death may not report the same tween a second time.
      Object::DestroyImmediate(targetFirst ? owner : target);
      tweens->Update(0.25f, 0.25f);
      EXPECT_EQ(kills, 1);
      EXPECT_EQ(tweens->ActiveCount(), 0);
    }
  }
}

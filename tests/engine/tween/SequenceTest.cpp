// Sequences: append, join, insert, intervals, callbacks, nesting, loops, kill.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/HeadlessWorld.h"

using namespace eng;

// Fixture that takes tween time into its own hands: with automatic updates off, tweens move only
// when a test calls Advance.
class SequenceTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    tweens = TweenManager::Current();
    tweens->SetAutoUpdate(false);
  }
  void Advance(float seconds, float dt = 0.125f) {
    // The default step of 0.125 is exact in binary, so sums such as eight steps to one second
    // carry no rounding error. The small margin prevents an extra step when the requested time is
    // itself slightly off.
    for (float t = 0; t < seconds - 1e-6f; t += dt) tweens->Update(dt, dt);
  }
  TweenManager* tweens = nullptr;
};

TEST_F(SequenceTest, PlacesTweensIntervalsAndCallbacksOnOneTimeline) {
  float a = 0.f, b = 0.f, c = 0.f;
  std::vector<std::string> log;
  // a: 0..1, b joins a: 0..0.5, interval to 1.5, callback at 1.5, c: 1.5..2.5, callback
  // inserted at 0.25.
  Sequence s = Sequence::Create();
  s.Append(Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 10.f, 1.f))
      .Join(Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 4.f, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("interval over"); })
      .Append(Tween::To<float>([&] { return c; }, [&](float v) { c = v; }, 1.f, 1.f))
      .InsertCallback(0.25f, [&] { log.push_back("quarter"); });
  s.OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
  // Appended parts add up to 1 + 0.5 + 1 = 2.5. The joined tween and the inserted callback fall
  // within that span and add nothing.
  EXPECT_EQ(s.Duration(), 2.5f);

  struct Sample {
    float at;
    float a, b, c;
    std::vector<std::string> log;
  };
  const Sample samples[] = {
      {0.25f, 2.5f, 2.f, 0.f, {"quarter"}},
      {0.75f, 7.5f, 4.f, 0.f, {"quarter"}},
      {1.25f, 10.f, 4.f, 0.f, {"quarter"}},
      {2.f, 10.f, 4.f, 0.5f, {"quarter", "interval over"}},
      {2.5f, 10.f, 4.f, 1.f, {"quarter", "interval over", "complete", "kill"}},
  };
  float now = 0.f;
  for (const Sample& smp : samples) {
    SCOPED_TRACE(smp.at);
    // Advances only by the difference from the previous sample, so the samples must be in rising
    // order of time.
    Advance(smp.at - now);
    now = smp.at;
    EXPECT_NEAR(a, smp.a, 1e-4f);
    EXPECT_NEAR(b, smp.b, 1e-4f);
    EXPECT_NEAR(c, smp.c, 1e-4f);
    EXPECT_EQ(log, smp.log);
  }
  // Reaching the end also kills the sequence, which is why "kill" follows "complete" in the last
  // sample and no active tween remains.
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(SequenceTest, ChainedMovesContinueFromEachOtherAndYoyoBack) {
  float x = 0.f;
  // The getter supplies the start value when the tween's turn comes, not when it is created. The
  // second move therefore starts from 10 and passes 15 at 1.5 s; read at creation, its start would
  // be 0.
  auto move = [&](float to) { return Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, to, 1.f); };
  Sequence s = Sequence::Create();
  s.Append(move(10.f)).Append(move(20.f));
  s.SetLoops(2, LoopType::Yoyo);
  struct Sample {
    float at, x;
  };
  // From 2 s on, the second loop plays the timeline backwards, so 2.5 s mirrors 1.5 s and the
  // value returns to 0 at 4 s.
  const Sample samples[] = {{0.5f, 5.f}, {1.5f, 15.f}, {2.f, 20.f}, {2.5f, 15.f}, {3.5f, 5.f}, {4.f, 0.f}};
  float now = 0.f;
  for (const Sample& smp : samples) {
    Advance(smp.at - now);
    now = smp.at;
    EXPECT_NEAR(x, smp.x, 1e-4f) << "at " << smp.at;
  }
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndDelaysAsOffsets) {
  float x = 0.f, y = 0.f;
  Sequence inner = Sequence::Create();
  inner.Append(Tween::FromTo<float>(0.f, 1.f, 1.f, [&](float v) { y = v; }).SetDelay(0.5f));
  Sequence outer = Sequence::Create();
  outer.Append(Tween::FromTo<float>(0.f, 2.f, 1.f, [&](float v) { x = v; })).Append(inner);
  // The delay counts as part of the inner sequence: 0.5 + 1 = 1.5, after the outer tween's 1
  // second.
  EXPECT_EQ(outer.Duration(), 2.5f);
  Advance(1.25f);
  EXPECT_NEAR(x, 2.f, 1e-4f);
  EXPECT_EQ(y, 0.f);  // inside its delay: not written
  Advance(0.75f);
  // At 2 s the inner tween, which runs from 1.5 to 2.5 s, is halfway.
  EXPECT_NEAR(y, 0.5f, 1e-4f);
  EXPECT_TRUE(inner.IsActive());
  Advance(0.5f);
  EXPECT_NEAR(y, 1.f, 1e-4f);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceEndsEveryPart) {
  std::vector<std::string> log;
  float x = 0.f;
  Tween part = Tween::FromTo<float>(0.f, 1.f, 1.f, [&](float v) { x = v; })
                   .OnComplete([&] { log.push_back("part complete"); })
                   .OnKill([&] { log.push_back("part kill"); });
  Sequence s = Sequence::Create();
  s.Append(part).OnComplete([&] { log.push_back("seq complete"); }).OnKill([&] { log.push_back("seq kill"); });
  Advance(0.5f);
  EXPECT_TRUE(part.IsActive());
  s.Kill();
  EXPECT_FALSE(part.IsActive());
  // Killing reports a kill but no completion, and the part reports before the sequence that holds
  // it.
  EXPECT_EQ(log, (std::vector<std::string>{"part kill", "seq kill"}));
  Advance(1.f);
  // The value stays where the half second before the kill left it; a kill does not jump to the
  // end.
  EXPECT_NEAR(x, 0.5f, 1e-4f);

  // A tween that started alone, or sits in a sequence already, cannot be placed.
  Tween running = Tween::FromTo<float>(0.f, 1.f, 1.f, [](float) {});
  // One update is enough to start the tween on its own, after which no sequence may take it.
  Advance(0.125f);
  Sequence s2 = Sequence::Create();
  EXPECT_THROW(s2.Append(running), std::invalid_argument);
  Tween placed = Tween::FromTo<float>(0.f, 1.f, 1.f, [](float) {});
  s2.Append(placed);
  Sequence s3 = Sequence::Create();
  EXPECT_THROW(s3.Join(placed), std::invalid_argument);
  // A sequence cannot contain itself, as its timeline would have no end.
  EXPECT_THROW(s2.Append(s2), std::invalid_argument);
}

TEST_F(SequenceTest, TimerWithOwnerOnUnscaledTime) {
  // The popup pattern: a timer that completes while the game is paused, unless its owner
  // goes first.
  tweens->SetAutoUpdate(true);
  int done = 0;
  GameObject* go = GameObject::Create("popup");
  Tween::Timer(0.4f).SetIgnoreTimeScale().SetLink(go).OnComplete([&] { ++done; });
  GameObject* other = GameObject::Create("other");
  Tween::Timer(0.4f).SetIgnoreTimeScale().SetLink(other).OnComplete([&] { ++done; });
  // The owner goes before a single frame has run, so its timer must never call back.
  Object::DestroyImmediate(other);
  // Scaled time now stands still; only a timer that ignores the time scale can finish.
  Time::SetTimeScale(0.f);
  Step(24);
  // Exactly one call: the timer of the living owner completed once, and the other was dropped with
  // its owner.
  EXPECT_EQ(done, 1);
}

// Tweens: delay, loop and yoyo timelines, options, complete-versus-kill, owner binding,
// punch and shake, and where the frame steps them.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// Records every value a tween writes.
struct Probe {
  float value = 0.f;
  int writes = 0;
  // The function holds a pointer to this probe, so the probe must stay where it is and outlive any
  // tween still writing through it.
  std::function<void(float)> Setter() {
    return [this](float v) {
      value = v;
      ++writes;
    };
  }
  // Reads the same field the setter writes, so a tween built with To starts from whatever the
  // probe holds when the start is read.
  std::function<float()> Getter() {
    return [this] { return value; };
  }
};

}  // namespace

// Tests step by hand unless they turn automatic updates back on, in which case Step runs whole
// frames and the tweens move with them.
class TweenTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    tweens = TweenManager::Current();
    tweens->SetAutoUpdate(false);
  }
  // Steps by hand in `dt` slices until `seconds` have passed.
  void Advance(float seconds, float dt = 0.125f) {
    // Only whole slices are stepped, so `seconds` should be a multiple of `dt`. The small margin
    // stops rounding in `t` from adding one slice too many; the default of 0.125 is exact in
    // binary and adds up without error.
    for (float t = 0; t < seconds - 1e-6f; t += dt) tweens->Update(dt, dt);
  }
  TweenManager* tweens = nullptr;
};

TEST_F(TweenTest, DelayLoopAndYoyoTimelines) {
  struct Sample {
    // Must rise from sample to sample, because the loop advances by the difference to the one
    // before.
    float at;                    // seconds since creation
    std::optional<float> value;  // nothing: not written yet
  };
  struct Case {
    const char* name;
    float delay;
    int loops;
    LoopType type;
    std::vector<Sample> samples;
    // Only the sign is used, and it is looked at after the last sample. In each case that ends,
    // that sample lies at the end time itself.
    float activeAfter;  // -1: never ends
  };
  // With a range of 0 to 10 over one second, yoyo at 1.25 is a quarter into its way back: 10 - 2.5
  // = 7.5. Incremental at 1.5 has one finished loop worth 10 plus half of the next, 15. The
  // endless case at 10.5 is 10.25 past its delay, so 2.5. The step that ends a delay already
  // writes the start value, hence 0 at 0.5.
  const Case cases[] = {
      {"plain", 0.f, 1, LoopType::Restart, {{0.25f, 2.5f}, {0.75f, 7.5f}, {1.f, 10.f}}, 1.f},
      {"delay writes nothing", 0.5f, 1, LoopType::Restart, {{0.25f, {}}, {0.5f, 0.f}, {1.f, 5.f}, {1.5f, 10.f}}, 1.5f},
      {"restart twice", 0.f, 2, LoopType::Restart, {{0.5f, 5.f}, {1.25f, 2.5f}, {2.f, 10.f}}, 2.f},
      {"yoyo twice", 0.f, 2, LoopType::Yoyo, {{0.5f, 5.f}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2.f, 0.f}}, 2.f},
      {"yoyo three times ends at the far end", 0.f, 3, LoopType::Yoyo, {{2.25f, 2.5f}, {3.f, 10.f}}, 3.f},
      {"incremental", 0.f, 3, LoopType::Incremental, {{0.5f, 5.f}, {1.5f, 15.f}, {3.f, 30.f}}, 3.f},
      {"endless", 0.25f, -1, LoopType::Restart, {{10.5f, 2.5f}, {20.75f, 5.f}}, -1.f},
      {"endless yoyo", 0.f, -1, LoopType::Yoyo, {{1.25f, 7.5f}, {2.25f, 2.5f}}, -1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    int completes = 0, kills = 0;
    Tween t = Tween::FromTo<float>(0.f, 10.f, 1.f, p.Setter())
                  .SetDelay(c.delay)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    float now = 0.f;
    for (const Sample& s : c.samples) {
      Advance(s.at - now);
      now = s.at;
      // An empty sample asks for no write at all. Comparing the value would not do, since an early
      // write of the start value 0 looks the same as none.
      if (s.value) {
        EXPECT_GT(p.writes, 0) << "at " << s.at;
        EXPECT_NEAR(p.value, *s.value, 1e-4f) << "at " << s.at;
      } else {
        EXPECT_EQ(p.writes, 0) << "at " << s.at;
      }
    }
    if (c.activeAfter < 0) {
      EXPECT_TRUE(t.IsActive());
      EXPECT_EQ(completes, 0);
      // An endless tween has to be killed by hand before `p` and the counters it refers to go out
      // of scope. It also lets the kill count below hold for every case.
      t.Kill();
    } else {
      EXPECT_FALSE(t.IsActive());
      EXPECT_EQ(completes, 1);
    }
    // Running to the end raises OnKill too, so each tween reports exactly one kill however it
    // ended.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tweens->ActiveCount(), 0);
  }
}

TEST_F(TweenTest, CompleteVersusKill) {
  struct Case {
    const char* name;
    int action;  // 0 runs out, 1 Complete(), 2 Kill(), 3 Kill(true), 4 killed by KillAll
    float value;
    int completes;
  };
  const Case cases[] = {
      {"runs to its end", 0, 10.f, 1},
      {"completed early", 1, 10.f, 1},
      {"killed where it stands", 2, 2.5f, 0},
      {"killed at its end values", 3, 10.f, 0},
      {"killed with the rest", 4, 2.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    std::vector<std::string> log;
    // The start is read from the probe, 0, so a quarter second brings it to 2.5, the value the
    // plain kills must leave in place.
    Tween t = Tween::To<float>(p.Getter(), p.Setter(), 10.f, 1.f)
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    Advance(0.25f);
    EXPECT_TRUE(t.IsActive());
    switch (c.action) {
      case 0: Advance(1.f); break;
      case 1: t.Complete(); break;
      case 2: t.Kill(); break;
      // Kill(true) writes the end value 10 but does not raise OnComplete, which is what sets it
      // apart from Complete().
      case 3: t.Kill(true); break;
      default: tweens->KillAll(); break;
    }
    EXPECT_NEAR(p.value, c.value, 1e-4f);
    EXPECT_FALSE(t.IsActive());
    // The order counts as well: where both callbacks run, completion is reported before the kill.
    std::vector<std::string> expected;
    if (c.completes) expected.push_back("complete");
    expected.push_back("kill");
    EXPECT_EQ(log, expected);
    // A dead handle is inert.
    const int writes = p.writes;
    t.Kill();
    t.Complete();
    // Goto on a live tween would write a value, so an unchanged write count shows that the dead
    // handle reaches nothing.
    t.Goto(0.5f);
    Advance(1.f);
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(log.size(), expected.size());
  }
}

TEST_F(TweenTest, OptionsShapeTheMove) {
  // Relative: the end is the start plus the value, read when the delay ends.
  Probe rel;
  rel.value = 5.f;
  // The handle is dropped at once. The manager keeps the tween running, so a handle is needed only
  // to control it later.
  Tween::To<float>(rel.Getter(), rel.Setter(), 10.f, 1.f).SetRelative().SetDelay(0.5f);
  Advance(0.25f);
  rel.value = 7.f;  // changed during the delay: the tween starts from here
  // Brings the time to 1.5, the delay plus the full second. 7 + 10 = 17, where a start read at
  // creation would have given 15.
  Advance(1.25f);
  EXPECT_NEAR(rel.value, 17.f, 1e-4f);

  // Speed-based: 10 units at 5 per second take 2 seconds.
  Probe fast;
  // With SetSpeedBased the last argument of To is a speed in units per second and no longer a
  // duration.
  Tween sb = Tween::To<float>(fast.Getter(), fast.Setter(), 10.f, 5.f).SetSpeedBased();
  Advance(1.f);
  EXPECT_NEAR(fast.value, 5.f, 1e-4f);
  EXPECT_TRUE(sb.IsActive());
  Advance(1.f);
  EXPECT_FALSE(sb.IsActive());

  // Ease and a custom curve.
  Probe eased, custom;
  Tween::FromTo<float>(0.f, 1.f, 1.f, eased.Setter()).SetEase(Ease::InQuad);
  // The curve jumps exactly at 0.5, the point checked below, and the half counts as past the jump.
  // InQuad gives 0.5 x 0.5 = 0.25 there.
  Tween::FromTo<float>(0.f, 1.f, 1.f, custom.Setter()).SetEase([](float t) { return t < 0.5f ? 0.f : 1.f; });
  Advance(0.5f);
  EXPECT_NEAR(eased.value, 0.25f, 1e-5f);
  EXPECT_EQ(custom.value, 1.f);

  // Other value kinds.
  int whole = 0;
  Vector3 v(0.f);
  Color col = Color::black();
  Quaternion q = kIdentityRotation;
  Tween::FromTo<int>(0, 10, 1.f, [&](int x) { whole = x; });
  Tween::FromTo<Vector3>(Vector3(0.f), Vector3(2.f, 4.f, -8.f), 1.f, [&](Vector3 x) { v = x; });
  Tween::FromTo<Color>(Color::black(), Color::white(), 1.f, [&](Color c) { col = c; });
  // A quarter of the way through a 90 degree turn about one axis is 22.5 degrees.
  Tween::FromTo<Quaternion>(kIdentityRotation, QuatFromEuler(Vector3(0.f, 90.f, 0.f)), 1.f,
                            [&](Quaternion x) { q = x; });
  Advance(0.25f);
  EXPECT_EQ(whole, 3);  // 2.5 rounds away from zero
  EXPECT_NEAR(v.z, -2.f, 1e-5f);
  EXPECT_NEAR(col.g, 0.25f, 1e-5f);
  EXPECT_NEAR(QuatToEuler(q).y, 22.5f, 1e-3f);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhileTheGameIsPaused) {
  // The time scale acts on the frame's own stepping, so this test needs real frames. A frame is a
  // sixtieth of a second, and 30 of them cover the tweens' half second.
  tweens->SetAutoUpdate(true);
  Probe scaled, unscaled;
  Tween a = Tween::FromTo<float>(0.f, 1.f, 0.5f, scaled.Setter());
  Tween b = Tween::FromTo<float>(0.f, 1.f, 0.5f, unscaled.Setter()).SetIgnoreTimeScale();
  Time::SetTimeScale(0.f);
  Step(30);
  EXPECT_NEAR(scaled.value, 0.f, 1e-6f);
  EXPECT_NEAR(unscaled.value, 1.f, 1e-5f);
  EXPECT_TRUE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  Time::SetTimeScale(1.f);
  // The paused tween lost nothing: it still has its whole half second to run once time moves
  // again.
  Step(30);
  EXPECT_FALSE(a.IsActive());
}

namespace {
class OrderProbe : public Component {
 public:
  // Has to be set before the first frame, as both callbacks read through it without a check.
  float* value = nullptr;
  std::vector<float> inUpdate, inLate;
  void Update() override { inUpdate.push_back(*value); }
  void LateUpdate() override { inLate.push_back(*value); }
};
}  // namespace

TEST_F(TweenTest, SteppedAfterUpdateBeforeLateUpdate) {
  tweens->SetAutoUpdate(true);
  float value = 0.f;
  GameObject* go = GameObject::Create("probe");
  OrderProbe* probe = go->AddComponent<OrderProbe>();
  probe->value = &value;
  // 60 units in 60 frames make the value equal to the number of tween steps taken so far.
  Tween::FromTo<float>(0.f, 60.f, 1.f, [&](float v) { value = v; });
  Step(2);
  ASSERT_EQ(probe->inUpdate.size(), 2u);
  // In the first frame Update still sees 0 and LateUpdate sees 1; in the second they see 1 and 2.
  // The step therefore falls between the two calls, and LateUpdate reads the current frame's
  // value.
  EXPECT_NEAR(probe->inUpdate[0], 0.f, 1e-4f);
  EXPECT_NEAR(probe->inLate[0], 1.f, 1e-4f);
  EXPECT_NEAR(probe->inUpdate[1], 1.f, 1e-4f);
  EXPECT_NEAR(probe->inLate[1], 2.f, 1e-4f);
}

TEST_F(TweenTest, DiesWithItsOwnerAndNeverWritesAgain) {
  tweens->SetAutoUpdate(true);
  GameObject* go = GameObject::Create("mover");
  Transform* t = go->transform();
  bool ownerAliveInKill = false;
  int completes = 0;
  Tween move = Tween::LocalMove(t, Vector3(10.f, 0.f, 0.f), 1.f);
  // The callback reads through the transform, so it also shows that the kill comes while the owner
  // is still whole and not after its parts are freed.
  move.OnKill([&] { ownerAliveInKill = t->gameObject() == go; }).OnComplete([&] { ++completes; });
  // A tween on plain data, bound to the same object.
  Probe p;
  Tween bound = Tween::FromTo<float>(0.f, 1.f, 1.f, p.Setter()).SetLink(go);
  Step(30);
  EXPECT_NEAR(t->localPosition().x, 5.f, 1e-3f);
  // Destruction is deferred, so the tweens end in the Step that follows and not in this call.
  Object::Destroy(go);
  Step();  // destroyed at the end of this frame
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(bound.IsActive());
  EXPECT_TRUE(ownerAliveInKill);
  EXPECT_EQ(completes, 0);
  const int writes = p.writes;
  Step(60);  // ASan sees any write into the freed transform
  EXPECT_EQ(p.writes, writes);
  EXPECT_EQ(tweens->ActiveCount(), 0);

  // Bound to nothing (or to a dead object): killed at its first step, nothing written.
  Probe none;
  // Passing null is not the same as never linking: the tween counts as bound to something already
  // dead and ends before its first write.
  Tween orphan = Tween::FromTo<float>(0.f, 1.f, 1.f, none.Setter()).SetLink(nullptr);
  Step();
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_EQ(none.writes, 0);
}

TEST_F(TweenTest, TransformConveniencesUseTheirSpace) {
  tweens->SetAutoUpdate(true);
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition(Vector3(100.f, 0.f, 0.f));
  GameObject* child = GameObject::Create("child", parent->transform());
  Transform* t = child->transform();
  // Move takes a world position. Under a parent at x = 100, a target of 110 ends as local x = 10,
  // whereas LocalMove and LocalRotate work in the parent's space.
  Tween::Move(t, Vector3(110.f, 0.f, 0.f), 0.5f);
  // The single number scales the axes alike; y is the one checked.
  Tween::Scale(t, 2.f, 0.5f);
  Tween::LocalRotate(t, Vector3(0.f, 90.f, 0.f), 0.5f);
  Step(30);
  EXPECT_NEAR(t->position().x, 110.f, 1e-3f);
  EXPECT_NEAR(t->localPosition().x, 10.f, 1e-3f);
  EXPECT_NEAR(t->localScale().y, 2.f, 1e-5f);
  EXPECT_NEAR(t->localEulerAngles().y, 90.f, 1e-2f);

  // Relative to the local x of 10 reached above, so the end is 10 - 5 = 5.
  Tween::LocalMove(t, Vector3(-5.f, 0.f, 0.f), 0.5f).SetRelative();
  Step(30);
  EXPECT_NEAR(t->localPosition().x, 5.f, 1e-3f);
}

TEST_F(TweenTest, PunchSwingsAndSettlesWhereItBegan) {
  struct Case {
    const char* name;
    float elasticity;
    float lowest;  // the furthest it goes the other way, as a share of the punch
  };
  const Case cases[] = {
      {"full swing back", 1.f, -0.8f},
      {"no swing back", 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 v(1.f, 1.f, 1.f);
    // Both start at the resting value of 1, so they record only how far the punch leaves it.
    float high = 1.f, low = 1.f;
    Tween::Punch([&] { return v; }, [&](Vector3 x) {
      v = x;
      high = std::max(high, x.x);
      low = std::min(low, x.x);
    }, Vector3(2.f, 0.f, 0.f), 1.f, 5, c.elasticity);
    // Slices this fine land close to the peaks; coarse ones could step over them and make the
    // limits below fail.
    Advance(1.f, 1.f / 200.f);
    EXPECT_NEAR(v.x, 1.f, 1e-5f);
    EXPECT_NEAR(v.y, 1.f, 1e-6f);
    // The punch adds 2 to a resting 1, so the peak must lie above 2.7 and may not pass 3.
    EXPECT_GT(high, 1.f + 2.f * 0.85f);  // the first swing reaches most of the punch
    EXPECT_LE(high, 3.f);
    if (c.elasticity == 0.f) {
      EXPECT_GE(low, 1.f - 1e-6f);
    } else {
      // For the full swing the lowest point must fall under 1 - 1.6 = -0.6. With no elasticity it
      // may not drop below the resting 1.
      EXPECT_LT(low, 1.f + 2.f * c.lowest);
    }
  }
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndRepeatsWithItsSeed) {
  // Each run starts from zero and takes the same steps, so the seed is the only thing that can
  // make two paths differ. The full second plays out before returning, as the tween writes to
  // locals.
  auto run = [&](std::uint32_t seed) {
    Vector3 v(0.f);
    std::vector<Vector3> path;
    float widest = 0.f;
    Tween::Shake([&] { return v; }, [&](Vector3 x) {
      v = x;
      path.push_back(x);
      widest = std::max({widest, std::fabs(x.x), std::fabs(x.y)});
    }, 1.f, Vector3(0.5f, 0.5f, 0.f), 20, seed);
    Advance(1.f, 1.f / 100.f);
    EXPECT_NEAR(glm::length(v), 0.f, 1e-6f);  // back where it began
    EXPECT_LE(widest, 0.5f + 1e-5f);
    // Guards against a shake that hardly moves, which would pass the upper limit and the return to
    // zero without effort.
    EXPECT_GT(widest, 0.1f);
    for (auto& p : path) EXPECT_EQ(p.z, 0.f);
    return path;
  };
  auto a = run(7), b = run(7), c = run(8);
  // Compares each written position exactly, with no tolerance: the same seed has to give the same
  // path down to the last bit.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  Probe p, next;
  Tween chained;
  int steps = 0;
  // The callback captures `t` by reference and kills it through that handle. This works because it
  // first runs during a step, when the assignment is long done.
  Tween t = Tween::FromTo<float>(0.f, 1.f, 0.5f, p.Setter()).SetLoops(-1).OnStepComplete([&] {
    // Loops end at 0.5 and 1.0, so the second one falls in the last of the eight slices below.
    // That leaves no later step in which `next` could have been written.
    if (++steps == 2) {
      t.Kill();
      chained = Tween::FromTo<float>(0.f, 1.f, 0.5f, next.Setter());
    }
  });
  Advance(1.f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(chained.IsActive());
  EXPECT_EQ(next.writes, 0);  // made during a step: starts with the next one
  Advance(0.5f);
  EXPECT_NEAR(next.value, 1.f, 1e-5f);
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

// Uses no fixture, so no world is set up; the ASSERT makes sure of it, as the rest means nothing
// with a world present.
TEST(TweenWithoutWorldTest, HandlesAreInert) {
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  float v = 0.f;
  Tween t = Tween::FromTo<float>(0.f, 1.f, 1.f, [&](float x) { v = x; }).SetDelay(1.f).OnKill([] {});
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  // On a live tween this would write the end value 1, so `v` staying 0 shows that nothing was run.
  t.Kill(true);
  Sequence s = Sequence::Create();
  s.AppendInterval(1.f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(v, 0.f);
}

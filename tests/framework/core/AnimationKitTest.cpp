/*
 * Drives an animation holder against a headless animator and checks which clip is picked, how long
 * an awaited play lasts, what interrupts it and what survives a change of animator. The fixture
 * builds a controller from JSON, hands its animator to the holder and counts begin and finish
 * events. Time advances only through Step, in frames of 1/60 s, so a duration is tested by looking
 * just before and just after the expected end.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/core/Animation.h"
#include "framework/core/AnimatorExtensions.h"
#include "framework/core/ParameterExtensions.h"
#include "support/HeadlessWorld.h"

namespace {

// The second clip named A lasts 9.0 s, so a lookup that took the wrong one would show up in the
// lengths and waits. The state NoClip names no clip and covers the fallback wait.
const char* kController = R"({
  "clips": [{"name": "A", "length": 2.0}, {"name": "B", "length": 1.0}, {"name": "A", "length": 9.0},
            {"name": "C", "length": 0.5}],
  "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}, {"name": "C", "clip": "C"}, {"name": "NoClip"}]
})";

class AnimationKitTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    std::string error;
    controller = eng::AnimatorController::FromJson(nlohmann::json::parse(kController), error);
    // A failed ASSERT leaves SetUp at once, so the lines below never work with a null controller.
    ASSERT_TRUE(controller) << error;
    animator = eng::GameObject::Create("M")->AddComponent<eng::Animator>();
    animator->SetController(controller);
    // The indices used by the tests are positions in this list: 0 is A, 1 is B, 2 is C.
    anim.config().animHashes = {H("A"), H("B"), H("C")};
    anim.SetAnimator(animator);
    anim.OnAnimationBegin.Add([this] { ++begins; });
    anim.OnAnimationFinish.Add([this] { ++finishes; });
  }
  static std::int32_t H(const char* n) { return eng::Animator::StringToHash(n); }
  std::shared_ptr<eng::AnimatorController> controller;
  eng::Animator* animator = nullptr;
  Animation anim;
  int begins = 0, finishes = 0;
};

TEST_F(AnimationKitTest, SequentialAndSpecificPicks) {
  std::vector<int> seq;
  for (int i = 0; i < 5; ++i) {
    anim.PlaySequential();
    seq.push_back(anim.AnimIndex());
  }
  // With three hashes the sequence wraps to 0 after index 2.
  EXPECT_EQ(seq, (std::vector<int>{0, 1, 2, 0, 1}));
  anim.Reset();
  anim.PlaySequential();
  EXPECT_EQ(anim.AnimIndex(), 0);
  anim.PlaySpecific(7);
  // Out-of-range indices are clamped, not wrapped: 7 becomes 2, whereas 7 modulo 3 would give 1.
  // Likewise -1 becomes 0 below.
  EXPECT_EQ(anim.AnimIndex(), 2);
  EXPECT_EQ(anim.AnimHash(), H("C"));
  anim.PlaySpecific(-1, 3.f, 0.f);
  EXPECT_EQ(anim.AnimIndex(), 0);
  EXPECT_EQ(animator->speed, 3.f);
  EXPECT_TRUE(AnimatorExtensions::IsPlayingAnimation(animator, H("A")));
  // Five sequential plays, one after Reset and two specific ones make 8.
  EXPECT_EQ(begins, 8);
  EXPECT_EQ(finishes, 0);  // a synchronous play never finishes
}

TEST_F(AnimationKitTest, AsyncPlayWaitsTheBlendedClipLength) {
  struct Case {
    int index;
    std::optional<float> speed;
    float blend;
    // The wait is clip length times blend divided by speed. The first case gives 2 s * 0.5 / 2 =
    // 0.5 s, or 30 frames. Speed 0 does not divide: 2 s * 0.5 = 1 s, or 60 frames.
    int frames;  // frames until finish at 60 fps
  };
  // A: 2 s (the first clip named A wins), B: 1 s, a hash without a clip waits 1 s.
  const Case cases[] = {{0, 2.f, 0.5f, 30}, {0, 0.f, 0.5f, 60}, {1, std::nullopt, 1.f, 60}};
  for (const auto& c : cases) {
    finishes = 0;
    auto task = anim.PlaySpecificAsync(c.index, {}, c.speed, 0.f, c.blend);
    // Stops one frame short of the expected end; the two steps below then go one frame past it,
    // which leaves room for rounding in the summed frame times.
    Step(c.frames - 1);
    EXPECT_EQ(finishes, 0) << c.index;
    Step(2);
    EXPECT_EQ(finishes, 1) << c.index;
    EXPECT_TRUE(task.IsSucceeded());
  }
  anim.config().animHashes = {H("NoClip")};
  finishes = 0;
  // The returned task is dropped, yet the play runs on and raises finish.
  anim.PlaySpecificAsync(0, {}, 1.f, 0.f, 1.f);
  Step(59);
  EXPECT_EQ(finishes, 0);
  Step(2);
  EXPECT_EQ(finishes, 1);
}

TEST_F(AnimationKitTest, APlayOrCancelStopsTheRunningAsyncPlayWithoutFinish) {
  auto first = anim.PlaySpecificAsync(0);
  Step(5);
  anim.PlaySpecific(1);
  // 200 frames are more than three seconds, longer than the 2 s clip, so a play that was still
  // alive would have finished by now.
  Step(200);
  EXPECT_EQ(finishes, 0);
  // The replaced play ends without counting as an error.
  EXPECT_FALSE(first.IsPending());
  EXPECT_FALSE(first.IsFaulted());

  eng::CancellationTokenSource cts;
  auto second = anim.PlaySpecificAsync(1, cts.Token());
  cts.Cancel();
  Step(200);
  EXPECT_EQ(finishes, 0);
}

TEST_F(AnimationKitTest, SettersAnimatorSwapAndAbsentAnimator) {
  anim.WithBlend(1.5f);
  // The blend coefficient is kept within 0 to 1; speed and fade time below are raised to 0 when
  // negative.
  EXPECT_EQ(anim.config().blendCoefficient, 1.f);
  anim.WithBlend(-1).WithSpeed(-2).WithFadeTime(-1);
  EXPECT_EQ(anim.config().blendCoefficient, 0.f);
  EXPECT_EQ(anim.AnimSpeed(), 0.f);
  EXPECT_EQ(anim.AnimCrossFadeTime(), 0.f);

  anim.PlaySequential();
  anim.PlaySequential();
  AnimationPlayer* p = anim.Player();
  anim.SetAnimator(animator);  // the same animator keeps the player and its state
  EXPECT_EQ(anim.Player(), p);
  EXPECT_EQ(anim.AnimIndex(), 1);

  eng::Animator* other = eng::GameObject::Create("N")->AddComponent<eng::Animator>();
  other->SetController(controller);
  anim.SetAnimator(other);
  // Another animator brings a new player, so the index falls from 1 back to 0.
  EXPECT_TRUE(anim.IsFirstAnimPlay());
  EXPECT_EQ(anim.AnimIndex(), 0);

  Animation empty;
  empty.config().animHashes = {H("A")};
  empty.PlayRandom();
  EXPECT_EQ(empty.Player(), nullptr);
  // Without an animator there is nothing to wait for: the task has succeeded on return and no hash
  // is recorded.
  EXPECT_TRUE(empty.PlayRandomAsync().IsSucceeded());
  EXPECT_EQ(empty.AnimHash(), 0);
}

TEST_F(AnimationKitTest, APlayRunningWhenTheAnimatorChangesStillRaisesFinish) {
  eng::Animator* other = eng::GameObject::Create("N")->AddComponent<eng::Animator>();
  other->SetController(controller);
  auto play = anim.PlaySpecificAsync(1, {}, 1.f, 0.f, 1.f);  // B: 1 s
  Step(10);
  anim.SetAnimator(other);
  EXPECT_TRUE(anim.IsFirstAnimPlay());  // a fresh player for the new animator
  // 10 + 49 = 59 frames, one short of B's 60, so the swap neither ended nor restarted the old
  // play.
  Step(49);
  EXPECT_EQ(finishes, 0);
  Step(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(play.IsSucceeded());

  // The holder gone before the old play ends: the play ends without reaching it.
  int lateFinishes = 0;
  {
    Animation shortLived;
    shortLived.config().animHashes = {H("B")};
    shortLived.SetAnimator(animator);
    // The counter lives outside the block because it is read after the holder that owns this
    // handler is destroyed.
    shortLived.OnAnimationFinish.Add([&] { ++lateFinishes; });
    shortLived.PlaySpecificAsync(0, {}, 1.f, 0.f, 1.f);
    Step(5);
    // The swap at frame 5 of 60 leaves the old play running, and the block then ends the holder's
    // life. The 70 frames that follow carry the play past its end.
    shortLived.SetAnimator(other);
  }
  Step(70);
  EXPECT_EQ(lateFinishes, 0);
}

TEST_F(AnimationKitTest, AnimatorQueries) {
  // Both clips named A are counted; only lookups by hash settle on one of them.
  EXPECT_EQ(AnimatorExtensions::GetAllAnimationClips(animator).size(), 4u);
  EXPECT_EQ(AnimatorExtensions::GetAnimationClipLength(animator, H("A")), 2.f);
  EXPECT_EQ(AnimatorExtensions::GetAnimationClipLength(animator, H("Z")), 0.f);
  auto [found, clip] = AnimatorExtensions::HasAndGetAnimationClip(animator, H("B"));
  EXPECT_TRUE(found);
  EXPECT_EQ(clip->name, "B");
  animator->Play("B");
  animator->Advance(0.25f);
  EXPECT_EQ(AnimatorExtensions::GetCurrentAnimationClip(animator)->name, "B");
  // B lasts 1 s, so 0.25 s of playing is a normalized time of 0.25.
  EXPECT_FLOAT_EQ(AnimatorExtensions::GetCurrentAnimationNormalizedTime(animator), 0.25f);
  animator->Play("NoClip");
  // A state without a clip throws here, whereas an unknown hash in the length query above gives 0.
  EXPECT_THROW(AnimatorExtensions::GetCurrentAnimationClip(animator), std::out_of_range);
  EXPECT_THROW(AnimatorExtensions::IsPlayingAnimation(nullptr, 0), std::invalid_argument);
  EXPECT_EQ(ParameterExtensions::ANIM_HASH_Dead, H("Dead"));
  EXPECT_EQ(ParameterExtensions::ANIM_THRESHOLD_DeadByExplosions.size(), 5u);
}

}  // namespace

/*
 * Ties one animation set to an animator and forwards the begin and finish events of a player it
 * creates lazily. Each play call goes through Player(), which builds the player and hooks up its
 * events on first use. The player shares the config, so the With... setters affect later plays
 * without rebuilding it. A running asynchronous play keeps its player alive, which is why the
 * handlers reach this object through a weak handle instead of a plain pointer.
 */
#include "framework/core/Animation.h"

#include <algorithm>

Animation::~Animation() {
  DropPlayer();
  self_.reset();
}

// Unlike SetAnimator, this removes the handlers, so a play that outlasts this object has nothing
// left to call here.
void Animation::DropPlayer() {
  // A dropped player may still finish a running play; it must not call back into this object.
  if (player_) {
    player_->OnAnimationBegin().Remove(beginId_);
    player_->OnAnimationFinish().Remove(finishId_);
  }
  player_.reset();
}

AnimationPlayer* Animation::Player() {
  if (!player_ && animator_) {
    player_ = std::make_shared<AnimationPlayer>(animator_.Get(), config_);
    // Through the handle: a player let go by SetAnimator may still finish its play after
    // this object is gone.
    std::weak_ptr<Animation*> self = self_;
    beginId_ = player_->OnAnimationBegin().Add([self] {
      if (auto s = self.lock()) (*s)->OnAnimationBegin.Invoke();
    });
    finishId_ = player_->OnAnimationFinish().Add([self] {
      if (auto s = self.lock()) (*s)->OnAnimationFinish.Invoke();
    });
  }
  return player_.get();
}

// Omitted speed and fade time fall back to the config when the play starts. The trailing 0 is a
// target index, which only Specific mode reads.
void Animation::PlayRandom(std::optional<float> speed, std::optional<float> fadeTime) {
  if (auto* p = Player()) p->Play(AnimationMode::Random, speed, fadeTime, 0);
}
void Animation::PlaySequential(std::optional<float> speed, std::optional<float> fadeTime) {
  if (auto* p = Player()) p->Play(AnimationMode::Sequential, speed, fadeTime, 0);
}
void Animation::PlaySpecific(int index, std::optional<float> speed, std::optional<float> fadeTime) {
  if (auto* p = Player()) p->Play(AnimationMode::Specific, speed, fadeTime, index);
}
// With no animator the returned task is already complete, so awaiting it does not wait and no
// event is raised.
eng::Task<void> Animation::PlayRandomAsync(eng::CancellationToken c, std::optional<float> s, std::optional<float> f,
                                           std::optional<float> b) {
  if (auto* p = Player()) return p->PlayAsync(AnimationMode::Random, std::move(c), s, f, b, 0);
  return eng::CompletedTask();
}
eng::Task<void> Animation::PlaySequentialAsync(eng::CancellationToken c, std::optional<float> s, std::optional<float> f,
                                               std::optional<float> b) {
  if (auto* p = Player()) return p->PlayAsync(AnimationMode::Sequential, std::move(c), s, f, b, 0);
  return eng::CompletedTask();
}
eng::Task<void> Animation::PlaySpecificAsync(int index, eng::CancellationToken c, std::optional<float> s,
                                             std::optional<float> f, std::optional<float> b) {
  if (auto* p = Player()) return p->PlayAsync(AnimationMode::Specific, std::move(c), s, f, b, index);
  return eng::CompletedTask();
}

// Negative speeds become 0: WithSpeed(-2) stores 0.
Animation& Animation::WithSpeed(float v) {
  config_->speed = v <= 0.f ? 0.f : v;
  return *this;
}
Animation& Animation::WithFadeTime(float v) {
  config_->crossFadeTime = v <= 0.f ? 0.f : v;
  return *this;
}
Animation& Animation::WithBlend(float v) {
  config_->blendCoefficient = std::clamp(v, 0.f, 1.f);
  return *this;
}
// With no player there is nothing to reset, as the next one starts with fresh state.
Animation& Animation::Reset() {
  if (player_) player_->ResetState();
  return *this;
}

void Animation::SetAnimator(eng::Animator* newAnimator) {
  if (newAnimator == animator_.Get()) return;
  animator_ = eng::Ref<eng::Animator>(newAnimator);
  // The old player is let go, not stopped: a play it is running still ends with this
  // object's OnAnimationFinish.
  player_.reset();
}

void Animation::Stop() {
  if (player_) player_->Stop();
}

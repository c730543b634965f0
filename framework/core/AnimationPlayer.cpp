/*
 * Picks a state from the config, cross-fades the animator to it and, for asynchronous plays,
 * raises the finish event after a computed wait. Both ways of playing first call Stop, so a new
 * play cancels the pending wait of the previous one. Play raises only the begin event; PlayAsync
 * sets up cancellation and hands over to the RunAsync coroutine, which also raises finish. The
 * last hash and index are kept in state, where sequential plays continue from.
 */
#include "framework/core/AnimationPlayer.h"

#include <algorithm>

#include "engine/async/Waits.h"

AnimationPlayer::AnimationPlayer(eng::Animator* a, std::shared_ptr<AnimationConfig> c)
    : animator(a), config(c ? std::move(c) : std::make_shared<AnimationConfig>()) {
  config->Initialize(a);
}

// Expects a non-empty set; with none, Specific could return -1. For three states, Specific turns 7
// into 2 and -4 into 0.
int AnimationPlayer::SelectIndex(AnimationMode mode, int targetIndex) {
  const int count = static_cast<int>(config->animHashes.size());
  switch (mode) {
    case AnimationMode::Specific:
      if (targetIndex < 0) return 0;
      return std::min(targetIndex, count - 1);
    case AnimationMode::Sequential:
      // Sequential plays of three states give 0, 1, 2, 0. Only this branch clears the flag, so the
      // first sequential play starts at 0 even after other modes; later ones step on from the last
      // index played in any mode.
      if (state.IsFirstPlay) {
        state.IsFirstPlay = false;
        return 0;
      }
      return count > 0 ? (state.AnimIndex + 1) % count : 0;
    case AnimationMode::Random:
      return config->GetRandomIndex();
  }
  return 0;
}

void AnimationPlayer::ExecuteAnimation(int index, int hash, float speed, float fadeTime) {
  state.AnimHash = hash;
  state.AnimIndex = index;
  eng::Animator* a = animator.Get();
  a->speed = speed;
  a->CrossFadeInFixedTime(hash, fadeTime);
}

void AnimationPlayer::Play(AnimationMode mode, std::optional<float> speed, std::optional<float> fadeTime, int targetIndex) {
  if (!animator) return;
  Stop();
  if (!config->IsValid()) return;  // an empty set plays nothing
  onBegin.Invoke();
  // A begin listener may have destroyed the animator, and ExecuteAnimation uses it unchecked.
  if (!animator) return;
  const float s = speed.value_or(config->speed);
  const int index = SelectIndex(mode, targetIndex);
  const int hash = config->animHashes[static_cast<std::size_t>(index)];
  ExecuteAnimation(index, hash, s, fadeTime.value_or(config->crossFadeTime));
}

eng::Task<void> AnimationPlayer::PlayAsync(AnimationMode mode, eng::CancellationToken externalCancel,
                                           std::optional<float> speed, std::optional<float> fadeTime,
                                           std::optional<float> blend, int targetIndex) {
  if (!animator) return eng::CompletedTask();
  Stop();
  playCancellation.emplace();
  // Linking lets either Stop or the caller's token end the wait.
  std::shared_ptr<eng::CancellationTokenSource> linked;
  eng::CancellationToken token = playCancellation->Token();
  if (externalCancel.CanBeCanceled()) {
    linked = std::make_shared<eng::CancellationTokenSource>(
        eng::CancellationTokenSource::CreateLinkedTokenSource(playCancellation->Token(), externalCancel));
    token = linked->Token();
  }
  // The coroutine holds a shared reference to the player, so the player outlives its owner's
  // release until the play ends. It must therefore be owned by a shared_ptr.
  return RunAsync(shared_from_this(), mode, token, speed, fadeTime, blend, targetIndex, linked);
}

eng::Task<void> AnimationPlayer::RunAsync(std::shared_ptr<AnimationPlayer> self, AnimationMode mode,
                                          eng::CancellationToken token, std::optional<float> speed,
                                          std::optional<float> fadeTime, std::optional<float> blend, int targetIndex,
                                          std::shared_ptr<eng::CancellationTokenSource> linked) {
  // Cancellation or any failure after this point ends the play silently: no finish.
  try {
    token.ThrowIfCancellationRequested();
    if (!self->config->IsValid()) throw std::out_of_range("empty animation set");
    self->onBegin.Invoke();
    if (!self->animator) throw std::logic_error("animator destroyed");
    const float s = speed.value_or(self->config->speed);
    const float b = blend.value_or(self->config->blendCoefficient);
    const int index = self->SelectIndex(mode, targetIndex);
    const int hash = self->config->animHashes[static_cast<std::size_t>(index)];
    self->ExecuteAnimation(index, hash, s, fadeTime.value_or(self->config->crossFadeTime));
    const float duration = self->config->GetDuration(hash);
    // Finish comes at the blend fraction of the clip, scaled by speed: blend 0.95, length 2 and
    // speed 2 wait 0.95. Speeds of 0.01 or less count as 1 here, which avoids dividing by zero;
    // speed 0 would wait 1.9.
    const float wait = b * duration / (s > 0.01f ? s : 1.f);
    auto delay = eng::Delay(wait, token);
    co_await delay;
    self->onFinish.Invoke();
  } catch (...) {
  }
  // Outside the try block, so the linked source is released after a finished, cancelled or failed
  // play alike.
  if (linked) linked->Dispose();
}

// Ends only the pending wait, and with it the finish event; the animator is left as it is.
// Resetting the source makes a repeated call do nothing.
void AnimationPlayer::Stop() {
  if (playCancellation) {
    playCancellation->Cancel();
    playCancellation->Dispose();
    playCancellation.reset();
  }
}

void AnimationPlayer::Dispose() {
  Stop();
  onBegin.Clear();
  onFinish.Clear();
}

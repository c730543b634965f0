#pragma once
// Plays one member of an AnimationConfig on an animator: by random, sequential or specific
// pick, with begin and finish notifications. PlayAsync ends after the clip's blended length.
// At most one awaitable play runs per player: every Play, PlayAsync and Stop cancels the last.
// Players are shared: a running play keeps its player alive.
#include <memory>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/AnimationConfig.h"

class AnimationPlayer : public std::enable_shared_from_this<AnimationPlayer> {
 public:
  // The config is shared with its owner (an Animation); Initialize runs on it.
  AnimationPlayer(eng::Animator* animator, std::shared_ptr<AnimationConfig> config);

  eng::Event<>& OnAnimationBegin() { return onBegin; }
  eng::Event<>& OnAnimationFinish() { return onFinish; }

  void Play(AnimationMode mode, std::optional<float> speed = std::nullopt, std::optional<float> fadeTime = std::nullopt,
            int targetIndex = 0);
  eng::Task<void> PlayAsync(AnimationMode mode, eng::CancellationToken externalCancel = {},
                            std::optional<float> speed = std::nullopt, std::optional<float> fadeTime = std::nullopt,
                            std::optional<float> blend = std::nullopt, int targetIndex = 0);
  void Stop();
  void ResetState() { state = AnimationState{}; }
  void Dispose();

  int CurrentHash() const { return state.AnimHash; }
  int CurrentIndex() const { return state.AnimIndex; }
  bool IsFirstPlay() const { return state.IsFirstPlay; }
  eng::Animator* animatorPtr() const { return animator.Get(); }

  int SelectIndex(AnimationMode mode, int targetIndex);

 private:
  static eng::Task<void> RunAsync(std::shared_ptr<AnimationPlayer> self, AnimationMode mode, eng::CancellationToken token,
                                  std::optional<float> speed, std::optional<float> fadeTime, std::optional<float> blend,
                                  int targetIndex, std::shared_ptr<eng::CancellationTokenSource> linked);
  void ExecuteAnimation(int index, int hash, float speed, float fadeTime);

  eng::Event<> onBegin, onFinish;
  eng::Ref<eng::Animator> animator;
  std::shared_ptr<AnimationConfig> config;
  AnimationState state;
  std::optional<eng::CancellationTokenSource> playCancellation;
};

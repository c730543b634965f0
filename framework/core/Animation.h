#pragma once
// A field holder for one animation kind of a component (idle, move, attack, ...): the set it
// plays, the animator it plays on, and begin/finish notifications. Every play goes through a
// player made on first use; with no animator every play does nothing and every query answers
// its default.
#include <memory>
#include <optional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/AnimationConfig.h"
#include "framework/core/AnimationPlayer.h"

class Animation {
 public:
  Animation() = default;
  ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  eng::Event<> OnAnimationBegin;
  eng::Event<> OnAnimationFinish;

  AnimationConfig& config() { return *config_; }
  const AnimationConfig& config() const { return *config_; }

  // The player, made when the animator is present; null otherwise.
  AnimationPlayer* Player();

  void PlayRandom(std::optional<float> speed = std::nullopt, std::optional<float> fadeTime = std::nullopt);
  void PlaySequential(std::optional<float> speed = std::nullopt, std::optional<float> fadeTime = std::nullopt);
  void PlaySpecific(int index, std::optional<float> speed = std::nullopt, std::optional<float> fadeTime = std::nullopt);
  eng::Task<void> PlayRandomAsync(eng::CancellationToken cancel = {}, std::optional<float> speed = std::nullopt,
                                  std::optional<float> fadeTime = std::nullopt, std::optional<float> blend = std::nullopt);
  eng::Task<void> PlaySequentialAsync(eng::CancellationToken cancel = {}, std::optional<float> speed = std::nullopt,
                                      std::optional<float> fadeTime = std::nullopt, std::optional<float> blend = std::nullopt);
  eng::Task<void> PlaySpecificAsync(int index, eng::CancellationToken cancel = {}, std::optional<float> speed = std::nullopt,
                                    std::optional<float> fadeTime = std::nullopt, std::optional<float> blend = std::nullopt);

  Animation& WithSpeed(float v);
  Animation& WithFadeTime(float v);
  Animation& WithBlend(float v);
  Animation& Reset();
  // Another animator drops the player (the next use makes a new one with a fresh state); a
  // play the old player is running still raises OnAnimationFinish when it ends.
  void SetAnimator(eng::Animator* newAnimator);
  void Stop();

  eng::Animator* Animator() const { return animator_.Get(); }
  float AnimSpeed() const { return config_->speed; }
  float AnimCrossFadeTime() const { return config_->crossFadeTime; }
  int AnimHash() const { return player_ ? player_->CurrentHash() : 0; }
  int AnimIndex() const { return player_ ? player_->CurrentIndex() : 0; }
  bool IsFirstAnimPlay() const { return player_ ? player_->IsFirstPlay() : true; }

 private:
  void DropPlayer();

  eng::Ref<eng::Animator> animator_;
  std::shared_ptr<AnimationConfig> config_ = std::make_shared<AnimationConfig>();
  std::shared_ptr<AnimationPlayer> player_;
  eng::Event<>::Id beginId_ = 0, finishId_ = 0;
  // What the players' handlers reach this object through; reset when it goes.
  std::shared_ptr<Animation*> self_ = std::make_shared<Animation*>(this);
};

#pragma once
// The flight shared by the coin, heart and item animators: a burst of icons appears around a
// source, drops a little and flies into a counter. Each icon runs one eased 0..1 tween over
// spawn + drop + flight; IconFlightPose turns its progress into a pose, so the three phases
// stay in one place. Icons come from a refresh-cycle pool: a second flight takes over icons
// still flying from the first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/MonoPool.h"
#include "ui/screens/currency/FlyMode.h"


struct IconFlightSettings {
  std::int32_t count = 10;
  float spawnDuration = 0.15f;
  float dropDistance = 50.f;
  float dropDuration = 0.2f;
  float flyDuration = 0.8f;
  float scaleStart = 1.2f;
  float scaleEnd = 0.7f;
  float fadeStartProgress = 0.8f;
  float fadeEndAlpha = 0.2f;
  float delayBetween = 0.05f;
  float spreadRadius = 100.f;
  eng::Ease ease = eng::Ease::InOutQuad;
  // Re-read the target every step (a moving counter), or take it once at spawn.
  bool followTarget = true;

  float TotalDuration() const { return spawnDuration + dropDuration + flyDuration; }
};

struct IconPose {
  eng::Vector3 position{0.f};
  float scale = 0.f;
  float alpha = 0.f;
};

// The settings a counter animator shares by name (duration, scales, drop, fade, spread).
template <typename A>
IconFlightSettings CounterFlightSettings(const A& a, std::int32_t count, float delayBetween, bool followTarget) {
  IconFlightSettings s;
  s.count = count;
  s.dropDistance = a.dropDistance;
  s.dropDuration = a.dropDuration;
  s.flyDuration = a.duration;
  s.scaleStart = a.scaleStart;
  s.scaleEnd = a.scaleEnd;
  s.fadeStartProgress = a.fadeStartProgress;
  s.fadeEndAlpha = a.fadeEndAlpha;
  s.delayBetween = delayBetween;
  s.spreadRadius = a.spreadRadius;
  s.followTarget = followTarget;
  return s;
}

// The pose of one icon at eased progress p (0..1).
IconPose IconFlightPose(const IconFlightSettings& s, float p, eng::Vector3 spawn, eng::Vector3 target);

// Where icon spawns sit around the start: a random unit direction times a radius in
// [0.5, 1] x spreadRadius (spread), or the start itself (fly-up). z is always 0.
eng::Vector3 IconSpawnPoint(const IconFlightSettings& s, FlyMode mode, eng::Vector2 start);

// A scene object's screen point through the gameplay camera; without a camera its raw
// position when `rawWithoutCamera`, else nothing.
std::optional<eng::Vector2> ScreenPointOf(const eng::Transform* object, bool rawWithoutCamera);
// A UI rectangle's world position as the flight's 2D start.
eng::Vector2 StartPointOf(const eng::Transform* rect);

class IconFlight {
 public:
  // Called once per landing with the number of icons still flying.
  using OnLand = std::function<void(std::int32_t remaining)>;
  using TargetOf = std::function<eng::Vector3()>;

  // Icons are made from `iconTemplate` under `parent`; tweens are bound to `owner`.
  void Setup(const eng::Object* owner, eng::Image* iconTemplate, eng::Transform* parent);
  bool HasPool() const { return pool_ != nullptr; }

  // Starts count icons from `start` (world x, y). Answers the number started.
  std::int32_t Play(const IconFlightSettings& s, FlyMode mode, eng::Vector2 start, TargetOf target, OnLand onLand);

  // A target that follows a UI rectangle, or stays at the start once the rectangle is gone.
  static TargetOf RectOrStart(eng::Ref<eng::RectTransform> rect, eng::Vector2 start) {
    return [rect, start] {
      if (eng::RectTransform* r = rect.Get()) return r->position();
      return eng::Vector3(start.x, start.y, 0.f);
    };
  }

  // Icons still in the air (those whose tween runs).
  std::int32_t InFlight() const;
  // The pooled icons, for tests and tools.
  std::vector<eng::Image*> Icons() const { return pool_ ? pool_->Holder() : std::vector<eng::Image*>{}; }

 private:
  struct Icon {
    eng::Ref<eng::Image> image;
    eng::Tween tween;
  };
  const eng::Object* owner_ = nullptr;
  std::unique_ptr<MonoPool<eng::Image>> pool_;
  std::vector<Icon> flying_;
  std::int32_t landed_ = 0;
  std::uint64_t generation_ = 0;
};

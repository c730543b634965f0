/*
 * Flies bursts of pooled icons from a source to a target. Play places each icon with
 * IconSpawnPoint and starts a delayed tween, whose progress IconFlightPose turns into position,
 * scale and alpha. Each landing hides its icon and reports how many remain. A new Play kills the
 * tweens of the previous one, and a generation number keeps late completions out of the new count.
 */
#include "ui/screens/currency/IconFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
eng::Vector3 Lerp(eng::Vector3 a, eng::Vector3 b, float t) { return a + (b - a) * t; }
}  // namespace

IconPose IconFlightPose(const IconFlightSettings& s, float p, eng::Vector3 spawn, eng::Vector3 target) {
  const float total = s.TotalDuration();
  IconPose pose;
  // With no duration there is no progress to divide, so the icon is put straight into its final
  // pose.
  if (total <= 0.f) {
    pose.position = target;
    pose.scale = s.scaleEnd;
    pose.alpha = s.fadeEndAlpha;
    return pose;
  }
  // Phase borders as shares of the whole: 0.15, 0.2 and 0.8 seconds total 1.15, so a is about 0.13
  // and b about 0.30. As p is already eased, the phases do not last exactly those seconds.
  const float a = s.spawnDuration / total;
  const float b = (s.spawnDuration + s.dropDuration) / total;
  eng::Vector3 drop = spawn;
  drop.y -= s.dropDistance;
  // A zero spawn duration makes a 0 and skips this branch, so p / a never divides by zero; an
  // empty drop skips the next one the same way.
  if (p < a) {
    const float k = p / a;
    pose.position = spawn;
    pose.scale = s.scaleStart * k;
    pose.alpha = k;
    return pose;
  }
  if (p < b) {
    pose.position = spawn;
    pose.position.y = Lerp(spawn.y, drop.y, Clamp01((p - a) / (b - a)));
    pose.scale = s.scaleStart;
    pose.alpha = 1.f;
    return pose;
  }
  // With no flight time b reaches 1, and the icon goes directly to the target instead of dividing
  // by zero.
  const float q = b < 1.f ? Clamp01((p - b) / (1.f - b)) : 1.f;
  pose.position = Lerp(drop, target, q);
  pose.scale = Lerp(s.scaleStart, s.scaleEnd, q);
  // A fade start of 1 or more would make the divisor below zero or negative, so alpha switches
  // without a ramp.
  if (q < s.fadeStartProgress || s.fadeStartProgress >= 1.f) {
    pose.alpha = q < s.fadeStartProgress ? 1.f : s.fadeEndAlpha;
  } else {
    // With a fade from 0.8 down to 0.2, q = 0.9 is halfway through the fade and gives alpha 0.6.
    pose.alpha = Lerp(1.f, s.fadeEndAlpha, Clamp01((q - s.fadeStartProgress) / (1.f - s.fadeStartProgress)));
  }
  return pose;
}

eng::Vector3 IconSpawnPoint(const IconFlightSettings& s, FlyMode mode, eng::Vector2 start) {
  if (mode == FlyMode::Flyup) return {start.x, start.y, 0.f};
  eng::Vector2 dir = eng::Random::insideUnitCircle();
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // A direction too short to normalize becomes zero, which puts the icon on the start point
  // itself.
  dir = len < 0.00001f ? eng::Vector2(0.f) : dir / len;
  const float radius = eng::Random::Range(0.5f * s.spreadRadius, s.spreadRadius);
  return {start.x + dir.x * radius, start.y + dir.y * radius, 0.f};
}

std::optional<eng::Vector2> ScreenPointOf(const eng::Transform* object, bool rawWithoutCamera) {
  // A null object gives nothing even when raw positions are allowed.
  if (object == nullptr) return std::nullopt;
  const eng::Vector3 p = object->position();
  CameraManager* cameras = CameraManager::Instance();
  CameraFollow* follow = cameras ? cameras->cameraFollow.Get() : nullptr;
  const eng::Camera* camera = follow ? follow->MainCamera() : nullptr;
  if (camera != nullptr) return eng::RectTransformUtility::WorldToScreenPoint(camera, p);
  if (rawWithoutCamera) return eng::Vector2(p.x, p.y);
  return std::nullopt;
}

eng::Vector2 StartPointOf(const eng::Transform* rect) {
  if (rect == nullptr) return eng::Vector2(0.f);
  const eng::Vector3 p = rect->position();
  return {p.x, p.y};
}

void IconFlight::Setup(const eng::Object* owner, eng::Image* iconTemplate, eng::Transform* parent) {
  owner_ = owner;
  // The pool is built once; later calls change only the owner, and without a template HasPool
  // stays false.
  if (pool_ || iconTemplate == nullptr) return;
  pool_ = std::make_unique<MonoPool<eng::Image>>(iconTemplate, parent);
}

std::int32_t IconFlight::InFlight() const {
  std::int32_t n = 0;
  // Landed icons stay in flying_ until the next Play, so the list size alone would count too many.
  for (const Icon& icon : flying_) n += icon.tween.IsActive() ? 1 : 0;
  return n;
}

std::int32_t IconFlight::Play(const IconFlightSettings& s, FlyMode mode, eng::Vector2 start, TargetOf target,
                              OnLand onLand) {
  if (!pool_) return 0;
  // Icons still flying are taken over: their earlier flight never lands them.
  for (Icon& icon : flying_) icon.tween.Kill();
  flying_.clear();
  landed_ = 0;
  // Each completion captures this number and compares it with the member, which tells it whether
  // its flight is still the current one.
  const std::uint64_t generation = ++generation_;

  pool_->BeginSetup();
  const float total = s.TotalDuration();
  const std::int32_t count = std::max(0, s.count);
  for (std::int32_t i = 0; i < count; ++i) {
    eng::Image* image = pool_->Get(true);
    if (image == nullptr) break;
    const eng::Vector3 spawn = IconSpawnPoint(s, mode, start);
    image->transform()->SetPosition(spawn);
    // Icons wait for their staggered delay at zero scale and zero alpha, so they stay invisible
    // until their tween starts.
    image->transform()->SetLocalScale(eng::Vector3(0.f));
    eng::Color c = image->color();
    c.a = 0.f;
    image->SetColor(c);

    // Without a target function the icon ends where it spawned.
    const eng::Vector3 fixedTarget = target ? target() : spawn;
    eng::Ref<eng::Image> ref(image);
    eng::Tween tween =
        eng::Tween::FromTo<float>(owner_, 0.f, 1.f, total,
                                  [s, spawn, fixedTarget, target, ref](float p) {
                                    // The image may be gone while the tween still runs, so the
                                    // reference is resolved on each step.
                                    eng::Image* im = ref.Get();
                                    if (im == nullptr) return;
                                    const eng::Vector3 to = s.followTarget && target ? target() : fixedTarget;
                                    const IconPose pose = IconFlightPose(s, p, spawn, to);
                                    im->transform()->SetPosition(pose.position);
                                    im->transform()->SetLocalScale(eng::Vector3(pose.scale));
                                    eng::Color col = im->color();
                                    col.a = pose.alpha;
                                    im->SetColor(col);
                                  })
            .SetEase(s.ease)
            .SetDelay(s.delayBetween * static_cast<float>(i));
    tween.OnComplete([this, ref, generation, onLand] {
      if (eng::Image* im = ref.Get()) im->gameObject()->SetActive(false);
      if (generation != generation_) return;
      ++landed_;
      // The size is read at landing time, when the list is complete: the third landing of ten
      // reports 7.
      const auto remaining = static_cast<std::int32_t>(flying_.size()) - landed_;
      if (onLand) onLand(remaining);
    });
    flying_.push_back(Icon{ref, tween});
  }
  pool_->EndSetup();
  return static_cast<std::int32_t>(flying_.size());
}

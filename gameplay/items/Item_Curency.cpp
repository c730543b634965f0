/*
 * Flies a currency piece from where it dropped to its counter and pays it on arrival. Active
 * resets a piece and calls Animate, which starts three tweens over one shared timeline: position,
 * spin and scale. The piece arcs out to a peak, dips and returns, floats for a moment, then heads
 * for the counter while it shrinks. The end of the position tween calls Complete, which pays and
 * despawns. Without settings from Awake the flight is skipped and the payment made at once.
 */
#include "gameplay/items/Item_Curency.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/items/CurrencyCounter.h"
#include "ui/screens/currency/MoneyFlyAnimator.h"

namespace {
// False for NaN as well as infinity in any one coordinate.
bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void Item_Curency::Awake() {
  PoolEntity::Awake();
  if (_config) return;
  try {
    _config = eng::World::Current().Service<ConfigService>().FirstLoaded<DiamondPieceConfig>();
  } catch (const std::exception& e) {
    eng::Log::Warning("Item_Curency: no diamond piece settings ({}); pieces pay at once", e.what());
  }
}

void Item_Curency::Active(eng::Vector3 start, eng::Vector3 target) {
  transform()->SetPosition(start);
  // A piece that has flown before was shrunk to nothing, so a reused one would stay invisible
  // without this reset.
  transform()->SetLocalScale(eng::Vector3(1.f));
  transform()->SetRotation(eng::kIdentityRotation);
  gameObject()->SetActive(true);
  spinAxis = eng::Vec3::up;
  MoneyFlyAnimator* counter = CurrencyCounterOf(_currencyType);
  // Without a counter the rect stays null and the last leg flies to the world `target` instead.
  targetRect = counter != nullptr ? counter->endRect.Get() : nullptr;
  mainCamera = eng::Camera::main();
  // Motions left from an earlier flight write to the same transform, so they are stopped before
  // new ones start.
  CancelMotions();
  Animate(start, target);
}

// A pure function of elapsed time. Halfway through the arc, u is 0.5: the piece has covered 1 -
// 0.125 = 0.875 of the way to the peak and is lifted by a further dipAmount. The lift is 0 at both
// ends, so the arc meets the start and the peak exactly. The dip then goes down by dipAmount and
// back in two equal halves, and any later time gives the peak.
eng::Vector3 Item_Curency::ArcPosition(const DiamondPieceConfig& c, eng::Vector3 start, eng::Vector3 peak, float elapsed) {
  const eng::Vector3 dip = peak - eng::Vec3::up * c.dipAmount;
  if (elapsed < c.arcDuration) {
    const float u = c.arcDuration > 0.f ? elapsed / c.arcDuration : 1.f;
    eng::Vector3 at = glm::mix(start, peak, Clamp01(1.f - (1.f - u) * (1.f - u) * (1.f - u)));
    at.y += 4.f * u * (1.f - u) * c.dipAmount;
    return at;
  }
  const float afterArc = elapsed - c.arcDuration;
  if (afterArc < c.dipDuration) {
    const float v = c.dipDuration > 0.f ? afterArc / c.dipDuration : 1.f;
    if (v < 0.5f) return glm::mix(peak, dip, Clamp01(2.f * v));
    return glm::mix(dip, peak, Clamp01(2.f * (v - 0.5f)));
  }
  return peak;
}

void Item_Curency::Animate(eng::Vector3 start, eng::Vector3 target) {
  const DiamondPieceConfig* config = _config.get();
  if (config == nullptr || !Finite(start)) {
    Complete();
    return;
  }
  // Copied so that the callbacks keep these settings for the whole flight, whatever happens to the
  // loaded object.
  const DiamondPieceConfig c = *config;
  eng::Vector2 disc = eng::Random::insideUnitCircle();
  const float discLength = glm::length(disc);
  // Only the direction is kept; the distance comes from `spread`. A disc of (0.3, 0.4) becomes
  // (0.6, 0.8), and a spread of 2 moves the peak 1.2 in x and 1.6 in z, one unit up. A length near
  // zero gives no direction, and the peak is straight above the start.
  disc = discLength >= 1e-5f ? disc / discLength : eng::Vector2(0.f);
  const float spread = eng::Random::Range(c.spreadRadius.x, c.spreadRadius.y);
  eng::Vector3 peak = start + eng::Vector3(disc.x, 0.f, disc.y) * spread + eng::Vec3::up;
  if (!Finite(peak)) peak = start + eng::Vec3::up * 2.f;
  // With an arc of 0.5, a dip of 0.2, a delay of 0.1 and a move of 0.6 seconds, the last leg
  // starts at 0.8 and the flight ends at 1.4.
  const float moveStart = c.arcDuration + c.dipDuration + c.floatDelay;
  const float total = moveStart + c.moveToTargetDuration;
  const eng::Ref<Item_Curency> self(this);

  // Running from 0 to `total` in `total` seconds with linear easing makes the tweened value the
  // elapsed time itself. The curves are applied inside the callbacks, so another ease here would
  // distort every phase.
  motionA = eng::Tween::FromTo<float>(this, 0.f, total, total, [self, c, start, peak, target, moveStart](float elapsed) {
              Item_Curency* piece = self.Get();
              if (piece == nullptr) return;
              eng::Vector3 at;
              if (elapsed < moveStart) {
                at = ArcPosition(c, start, peak, elapsed);
              } else {
                const float w = c.moveToTargetDuration > 0.f ? Clamp01((elapsed - moveStart) / c.moveToTargetDuration) : 1.f;
                // Starts slowly and ends fast: at w = 0.6 the result is 1 - 0.8 = 0.2.
                const float e = Clamp01(1.f - std::sqrt(1.f - w * w));
                const eng::RectTransform* rect = piece->targetRect.Get();
                const eng::Camera* cam = piece->mainCamera.Get();
                if (rect != nullptr && cam != nullptr) {
                  // Towards the counter on screen, at the piece's own depth.
                  const eng::Vector3 screen = cam->WorldToScreenPoint(piece->transform()->position());
                  const eng::Vector3 counter = rect->position();
                  const eng::Vector3 moved(screen.x + (counter.x - screen.x) * e, screen.y + (counter.y - screen.y) * e,
                                           screen.z);
                  at = cam->ScreenToWorldPoint(moved);
                } else {
                  at = glm::mix(peak, target, e);
                }
              }
              // A position that is not finite is dropped and the piece stays where it was for that
              // step.
              if (Finite(at)) piece->transform()->SetPosition(at);
            })
                .SetEase(eng::Ease::Linear)
                .OnComplete([self] {
                  // Only this tween has a completion, so a flight pays once although three motions
                  // end together.
                  if (Item_Curency* piece = self.Get()) piece->Complete();
                });

  motionB = eng::Tween::FromTo<float>(this, 0.f, total, total, [self, c, moveStart](float elapsed) {
              Item_Curency* piece = self.Get();
              if (piece == nullptr) return;
              // The angle gained before `moveStart` is carried over, so the change of speed causes
              // no jump. At 180 and then 720 degrees a second with moveStart 1, the angle at 1.5
              // is 180 + 360 = 540.
              const float angle = elapsed < moveStart
                                      ? elapsed * c.rotationSpeedArc
                                      : moveStart * c.rotationSpeedArc + (elapsed - moveStart) * c.rotationSpeedToTarget;
              piece->transform()->SetRotation(glm::angleAxis(glm::radians(angle), piece->spinAxis));
            })
                .SetEase(eng::Ease::Linear);

  motionC = eng::Tween::FromTo<float>(this, 0.f, total, total, [self, c, moveStart](float elapsed) {
              Item_Curency* piece = self.Get();
              if (piece == nullptr) return;
              float scale = 1.f;
              if (elapsed >= moveStart) {
                const float s = c.scaleDuration > 0.f ? (elapsed - moveStart) / c.scaleDuration : 1.f;
                // Shrinks with the square of the time: halfway through scaleDuration the scale is
                // still 0.75. The cap keeps it at 0 if the move lasts longer than the shrinking.
                scale = 1.f - std::min(s * s, 1.f);
              }
              piece->transform()->SetLocalScale(eng::Vector3(scale));
            })
                .SetEase(eng::Ease::Linear);
}

// GemGainPerPiece is the amount for whichever currency the piece carries, not for gems alone. A
// currency without a case pays nothing, but the piece is still despawned.
void Item_Curency::Complete() {
  switch (_currencyType) {
    case CurrencyType::Cash:
      DataManager::ChangeCash(GemGainPerPiece, true, false);
      break;
    case CurrencyType::Gem:
      DataManager::ChangeGem(GemGainPerPiece, true, false);
      break;
    case CurrencyType::ChallengeToken:
      DataManager::ChangeChallengeToken(GemGainPerPiece, true, false);
      break;
    default:  // trophies and keys are not paid by a piece
      break;
  }
  Pools::PoolExtensions::Despawn(this);
}

void Item_Curency::CancelMotions() {
  motionA.Kill();
  motionB.Kill();
  motionC.Kill();
}

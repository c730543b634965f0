#pragma once
// A currency piece in flight (a diamond shed by a spike, a drop of the currency drops): it
// arcs up from where it was released, dips, floats, then flies to its currency's counter on
// screen, shrinking, and pays its amount on arrival before going back to its pool.
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "gameplay/components/CurrencyType.h"
#include "gameplay/components/PoolEntity.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

struct DiamondPieceConfig {
  eng::Vector2 spreadRadius{1.f, 2.f};  // (min, max)
  float shootUpAngle = 60.f;
  float arcDuration = 0.4f;
  float dipAmount = 0.3f;
  float dipDuration = 0.2f;
  float floatDelay = 0.2f;
  float moveToTargetDuration = 0.6f;
  float scaleDuration = 0.6f;
  float rotationSpeedArc = 360.f;
  float rotationSpeedToTarget = 720.f;

  static void Fields(eng::FieldTable<DiamondPieceConfig>& t) {
    ENG_FIELD_LIST(t, spreadRadius, shootUpAngle, arcDuration, dipAmount, dipDuration, floatDelay,
                   moveToTargetDuration, scaleDuration, rotationSpeedArc, rotationSpeedToTarget);
  }
};

class Item_Curency : public PoolEntity {
 public:
  std::optional<DiamondPieceConfig> _config;  // none: the piece pays at once
  CurrencyType _currencyType = CurrencyType::Gem;
  std::int32_t GemGainPerPiece = 2;

  static void Fields(eng::FieldTable<Item_Curency>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, _config, _currencyType, GemGainPerPiece);
  }

  void OnDespawn() override { CancelMotions(); }
  void OnDestroy() override { CancelMotions(); }

  void Active(eng::Vector3 start, eng::Vector3 target);

  // The position of the flight `elapsed` seconds in, before the move phase reads the screen.
  static eng::Vector3 ArcPosition(const DiamondPieceConfig& c, eng::Vector3 start, eng::Vector3 peak, float elapsed);
  bool IsFlying() const { return motionA.IsActive(); }

 private:
  void Animate(eng::Vector3 start, eng::Vector3 target);
  void Complete();
  void CancelMotions();

  eng::Tween motionA;
  eng::Tween motionB;
  eng::Tween motionC;
  eng::Vector3 spinAxis{0.f, 1.f, 0.f};
  eng::Ref<eng::RectTransform> targetRect;
  eng::Ref<eng::Camera> mainCamera;
};

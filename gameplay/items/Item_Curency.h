#pragma once
// A currency piece in flight (a diamond shed by a spike, a drop of the currency drops): it
// arcs up from where it was released, dips, floats, then flies to its currency's counter on
// screen, shrinking, and pays its amount on arrival before going back to its pool.
#include <cstdint>
#include <memory>

#include "data/config/RewardItemSO.h"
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

class Item_Curency : public PoolEntity {
 public:
  // The flight's settings: the shipped configuration's unless set; none pays at once.
  std::shared_ptr<DiamondPieceConfig> _config;
  CurrencyType _currencyType = CurrencyType::Gem;
  std::int32_t GemGainPerPiece = 2;

  static void Fields(eng::FieldTable<Item_Curency>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, _currencyType, GemGainPerPiece);
  }

  void Awake() override;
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

#pragma once
// A cash tower at the end of the road: a health tower that units wear down and the wheel must
// not touch. The wheel running into it while the run is started ends the run without a win;
// the tower stays. `Color` tints it (per placement).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/items/ItemUnit.h"

class BlockDebrisController;

class CashTowerController : public ItemUnit {
 public:
  eng::Ref<eng::TextMesh3D> healthTxt;
  eng::Ref<BlockDebrisController> blockDebrisController;
  AudioClipName destroySfx = AudioClipName::None;
  AudioClipName hitByWheelSfx = AudioClipName::None;
  eng::Ref<eng::MeshRenderer> BaseMesh;
  eng::Vector4 Color{1.f, 1.f, 1.f, 1.f};  // RGBA

  static void Fields(eng::FieldTable<CashTowerController>& t);

  void Initialize() override;
  void HandleHealthChange(std::int32_t current, std::int32_t max) override;
  void HandleWheelCollision() override;
  void DespawnInterval() override;
  // For scene events.
  void PlayDestroySoundEffect();

  // The tower's own copy of its base material, taken on first use.
  const std::shared_ptr<eng::Material>& BaseMaterial();

  static inline int TotalDeadCounterInMatch = 0;  // cash towers destroyed in this match

 private:
  void ShowHealth();
  std::shared_ptr<eng::Material> baseMaterial_;
};

#pragma once
// The selected hero's 3D model behind the squad screen, on the menu scene's hero backdrop:
// spawned from the shared pool under the preview container, with the upgrade effect tinted in
// the hero's colour.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/wheel/HeroPreviewController.h"

namespace eng {
class Renderer;
class Sprite;
class Transform;
}  // namespace eng
class VFX_SyncParticleColor;

class UIHeroPreviewManager : public MonoSingleton<UIHeroPreviewManager> {
 public:
  eng::Ref<eng::Transform> previewContainer;
  eng::Ref<eng::Renderer> backgroundRenderer;
  eng::Ref<VFX_SyncParticleColor> upgradeVFX;

  static void Fields(eng::FieldTable<UIHeroPreviewManager>& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void ShowHeroPreview(std::int32_t heroId, bool playEffect);
  void ShowHeroPreviewWithEffect(std::int32_t heroId);
  void ChangeHeroShopBackGround(eng::Sprite* sprite);
  void HandleUpgradeHeroSuccess(eng::Vector4 color);
  void Clear();

  HeroPreviewController* CurrentPreview() const { return currentPreview.Get(); }
  std::int32_t CurrentHeroId() const { return currentHeroId; }

 private:
  void ClearPreview();
  eng::Ref<HeroPreviewController> currentPreview;
  std::int32_t currentHeroId = -1;
};

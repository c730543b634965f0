#pragma once
// A card model sitting in a wheel slot: its mesh takes the card's material, its sprite the
// card's picture, and its outline shows while its slot is the one firing. Its animator and
// effector are gathered once and disposed when the card goes back to its pool.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "gameplay/components/CapabilityPack.h"
#include "gameplay/components/EffectType.h"
#include "gameplay/components/IComponent.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/PoolEntity.h"

namespace eng {
class Material;
class MeshRenderer;
class Renderer;
class Sprite;
class SpriteRenderer;
}  // namespace eng

class CardUnit : public PoolEntity {
 public:
  eng::Ref<eng::MeshRenderer> meshRenderer;
  eng::Ref<eng::Renderer> outlineRenderer;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  // Where its effects play; the sprite's transform when the template leaves it empty.
  eng::Ref<eng::Transform> effectPointTransform;
  std::vector<InterfaceRef<IComponent>> components;
  std::int32_t Id = 0;
  std::int32_t Level = 0;

  static void Fields(eng::FieldTable<CardUnit>& t);

  void OnValidate() override;
  void OnDespawn() override;
  bool WantsUpdate() const override { return false; }

  // A null material or sprite keeps the template's own.
  void Initialize(std::int32_t id, std::int32_t level, std::shared_ptr<eng::Material> material,
                  std::shared_ptr<eng::Sprite> sprite);
  void SetEnableOutline(bool enable);
  bool OutlineEnabled() const;
  void PlayEffect(EffectType type, float waitForAction, std::function<void()> onComplete = {});
  void PlayAnimation(AnimationType type, float waitForAction, std::function<void()> onComplete = {});

  const CapabilityPack& Pack() const { return pack_; }

 private:
  void LoadComponents();

  CapabilityPack pack_;
  bool componentsLoaded_ = false;
};

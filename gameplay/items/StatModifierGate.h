#pragma once
// A stat gate: passing through it changes a stat of the run by its signed value, once its
// armour is stripped. Unit hits knock its armour plates off one by one (thrown back, bounced,
// sunk into the road) and then add their damage to the value; the panel's colour, text and
// icon follow the value, the bar above it the armour left.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/tween/Tween.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/items/StatModifierGateData.h"
#include "gameplay/items/StatModifierItem.h"

class StatModifierGate : public StatModifierItem<StatModifierGateData> {
 public:
  // A plate as it stood when the gate was made, so a reused gate can put it back.
  struct ArmorPartState {
    eng::Ref<eng::Transform> Transform;
    eng::Vector3 LocalPosition{0.f};
    eng::Quaternion LocalRotation = eng::kIdentityRotation;
    eng::Vector3 LocalScale{1.f};
  };

  eng::Ref<eng::TextMesh3D> valueText;
  std::vector<std::shared_ptr<eng::Material>> textMaterials;  // [0] a raise, [1] a cut
  eng::Ref<eng::SpriteRenderer> iconSprite;
  std::vector<std::shared_ptr<eng::Sprite>> sprites;  // [0] a raise, [1] a cut
  eng::Ref<eng::MeshRenderer> gateRenderer;
  eng::Color increaseColor{0.f, 1.f, 1.f, 1.f};
  eng::Color decreaseColor{1.f, 0.f, 0.f, 1.f};
  eng::Ref<eng::Transform> armorParent;  // its children are the plates
  float _groundYOffset = -0.1f;
  eng::Ref<eng::SpriteRenderer> progressSprite;
  eng::Ref<eng::GameObject> hpBar;
  float throwForce = 3.f;
  float throwHeight = 2.f;
  float throwDuration = 0.5f;
  float bounceHeight = 0.5f;
  float bounceDuration = 0.3f;
  AudioClipName hitByWheelSound = AudioClipName::None;

  static void Fields(eng::FieldTable<StatModifierGate>& t) {
    t.Base<StatModifierItem<StatModifierGateData>>();
    // The text materials and icon sprites come from the look, not the template file.
    ENG_FIELD_LIST(t, valueText, iconSprite, gateRenderer, increaseColor, decreaseColor,
                   armorParent, _groundYOffset, progressSprite, hpBar, throwForce, throwHeight, throwDuration,
                   bounceHeight, bounceDuration, hitByWheelSound);
  }

  void Awake() override;
  void OnDisable() override { ResetArmorVisuals(); }
  void OnValidate() override;

  void Initialize() override;
  void HandleWheelCollision() override;
  void AdjustStatModifierValue(std::int32_t value) override;

  // Read by tests and tools.
  const std::vector<ArmorPartState>& ArmorParts() const { return armorParts; }
  std::int32_t PartsShown() const { return partsShown; }
  float ArmorPerPart() const { return armorPerPart; }
  const std::vector<eng::Ref<eng::Transform>>& DroppedParts() const { return droppedParts; }

 private:
  void CaptureArmorParts();
  void ResetArmorVisuals();
  void RefreshArmorLogic();
  void DropPlates();
  void ThrowOff(eng::Transform* part);
  void Bounce(eng::Transform* part, eng::Vector3 landing, eng::Vector3 direction, float ground);
  void UpdateGateColor();
  void UpdateText();
  void UpdateSprite();
  void UpdateBar();

  eng::MaterialPropertyBlock propertyBlock;
  std::vector<ArmorPartState> armorParts;
  std::vector<eng::Tween> motions;
  std::vector<eng::Ref<eng::Transform>> droppedParts;
  std::int32_t initialArmor = 0;
  std::int32_t partsShown = 0;
  float armorPerPart = 1.f;
};

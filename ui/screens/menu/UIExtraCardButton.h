#pragma once
// The main menu's extra-card upgrade: each purchase puts one more card on the wheel. The
// class-wide rectangle of the last button created tells the wheel where a bought card starts
// its flight (the world point in front of the gameplay camera under the button).
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/UpgradeButtonBase.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng
class ButtonClickEffect;
struct EraDataSO;

class UIExtraCardButton : public UpgradeButtonBase {
 public:
  // The button's rectangle (the last button created); reads null once it is destroyed.
  static inline eng::Ref<eng::RectTransform> RectTransform;

  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> cardCountText;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<ButtonClickEffect> buttonClickEffect;
  eng::Ref<eng::GameObject> cashIcon;
  eng::Ref<eng::Animator> _animator;
  AudioClipName upgradeSfx = AudioClipName::None;
  AudioClipName notEnoughSfx = AudioClipName::None;

  // The current era, read at each refresh.
  std::shared_ptr<EraDataSO> eraConfig;
  std::int32_t upgradeAnimHash = 0;

  static void Fields(eng::FieldTable<UIExtraCardButton>& t);
  void Awake() override;
  void UpdateButtonState() override;
  void OnCashChanged() override { UpdatePurchaseAvailability(); }
  void UpdatePurchaseAvailability();
  void OnButtonClicked() override;

  // Zero without the rectangle, its canvas or the gameplay camera; else the world point 10
  // units in front of the gameplay camera under the button (its own position on a canvas
  // placed in the world).
  static eng::Vector3 GetTransformPosition();
};

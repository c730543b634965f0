#pragma once
// What the main menu's four cash upgrade buttons share: their hook-up (the main menu's
// initialisation, Cash changes, language changes; all removed when the button goes), the refresh
// on enable and the small pieces of feedback. The fields stay in each button, in its own order.
#include <cstdint>
#include <string>

#include "framework/shell/AudioClipName.h"
#include "ui/framework/ButtonBase.h"
#include "ui/screens/menu/UpgradePurchase.h"

namespace eng {
class Animator;
class GameObject;
class Image;
}  // namespace eng
class ButtonClickEffect;

class UpgradeButtonBase : public ButtonBase {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;

  // On each main-menu initialisation.
  virtual void OnInit() { UpdateButtonState(); }
  // The whole refresh: texts, price, maximum, availability.
  virtual void UpdateButtonState() = 0;
  // On Cash changes (the card buttons only test affordability again).
  virtual void OnCashChanged() { UpdateButtonState(); }

  // Whole Cash amounts with digit grouping: 12500 -> "12,500".
  static std::string FormatCash(std::int32_t cash);

 protected:
  static void SetDim(eng::Image* dimImage, bool dim);
  static void Show(eng::GameObject* go, bool on);
  static void PlayState(eng::Animator* animator, std::int32_t stateHash);
  static void PlayParticles(ButtonClickEffect* effect);
  static void PlaySfx(AudioClipName clip);
  static std::int32_t Cash();
};

/*
 * Holds the state and widget references of a popup that is opened for one pet. Data arrives
 * through the typed InitData, and SetupUI and the private setup methods split the redraw into
 * effects, upgrade cost and buttons. The field table covers the widget references, while the pet
 * id, shown level, effect pool, tweens and click handles are runtime state kept outside it.
 */
#pragma once
// The pet info popup: one pet's quality, level, damage and cooldown, its equipped and owned
// effects, what its next level costs, and the Unlock, Equip, Unequip and Upgrade buttons.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/config/PetConfigSO.h"
#include "data/records/PetInfoSaveData.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/heroes/PopupPetInfoData.h"
#include "ui/screens/heroes/UIEffectElement.h"

class UIPopupPetInfo : public LayerBase, public ILayerData<PopupPetInfoData> {
 public:
  eng::Ref<eng::Image> imgBackground, imgInfoBackground, imgMiniIconBg;
  eng::Ref<eng::Text> txtName, txtQuality;
  std::vector<eng::Ref<eng::Image>> imgIconList;
  eng::Ref<eng::Text> txtLevel, txtDamageValue, txtCooldownValue;
  eng::Ref<eng::Image> equippedEffectIcon;
  eng::Ref<eng::Text> txtEquipEffectDesc, txtEquipEffectValue;
  eng::Ref<UIEffectElement> pfEffect;
  eng::Ref<eng::RectTransform> containerEffect;
  eng::Ref<ImageSlider> sliderFragment;
  eng::Ref<eng::Text> txtFragmentProgress;
  eng::Ref<eng::Button> btnUnlock, btnEquip, btnUnequip, btnUpgrade;
  eng::Ref<eng::GameObject> btnUpgradeMax;
  eng::Ref<eng::Text> txtFragment, txtPetFeed;
  eng::Ref<eng::GameObject> currentUnlockingObject;
  eng::Ref<eng::Image> currentUnlockingIconBg, currentUnlockingIcon;
  eng::Ref<eng::ScrollRect> ownedEffectScroll;

  std::int32_t petId = 0;
  // The level shown last; -1 after InitData, so opening never animates.
  std::int32_t shownValue = -1;

  void Awake() override;
  void OnDestroy() override;
  using LayerBase::InitData;
  // Declaring this overload would hide LayerBase's own InitData; the using-declaration above keeps
  // both callable.
  void InitData(PopupPetInfoData data) override;
  void SetupUI();

  // A new widget reference has to be listed here as well as declared, or the table will not know
  // it. petId and shownValue are left out, so they start from the defaults above.
  static void Fields(eng::FieldTable<UIPopupPetInfo>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, imgBackground, imgInfoBackground, imgMiniIconBg, txtName, txtQuality, imgIconList, txtLevel,
                   txtDamageValue, txtCooldownValue, equippedEffectIcon, txtEquipEffectDesc, txtEquipEffectValue,
                   pfEffect, containerEffect, sliderFragment, txtFragmentProgress, btnUnlock, btnEquip, btnUnequip,
                   btnUpgrade, btnUpgradeMax, txtFragment, txtPetFeed, currentUnlockingObject, currentUnlockingIconBg,
                   currentUnlockingIcon, ownedEffectScroll);
  }

 private:
  const PetData* Pet() const;
  void SetupEffects(std::int32_t level);
  void SetupUpgradeLogic(std::int32_t level);
  void SetupButtons(bool owned);
  // The tween comes in by reference, so the call can replace the handle held in the caller's
  // member instead of a copy.
  void PopValue(eng::Text* text, eng::Tween& motion);
  // These three return tasks and can suspend partway, so the popup's state may have changed by the
  // time they resume; OnClickUpgrade is a plain call.
  eng::Task<void> OnClickUnlock();
  eng::Task<void> OnClickEquip();
  eng::Task<void> OnClickUnequip();
  void OnClickUpgrade();

  // Null until created, so it must be made before the first effect row is requested.
  std::unique_ptr<MonoPool<UIEffectElement>> effectPool_;
  eng::Tween valueMotion_, sliderMotion_;
  // Each handle is stored beside its own button, because a listener is removed by handle from the
  // event that issued it.
  std::vector<std::pair<eng::Ref<eng::Button>, eng::UIEvent<>::Handle>> clicks_;
};

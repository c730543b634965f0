#pragma once
// The profile popup: the player's nickname, device id, avatar and frame, with two tabs of
// avatars and frames to preview, buy (with cash) and wear.
#include <vector>

#include "data/config/AvatarConfigSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/screens/settings/AvatarPanel.h"
#include "ui/screens/settings/FramePanel.h"

class UIPopupProfileLayer : public LayerBase {
 public:
  eng::Ref<eng::Image> avatarImage;
  eng::Ref<eng::Image> frameImage;
  eng::Ref<eng::Text> nickNameText;
  eng::Ref<eng::Text> deviceIdTxt;
  eng::Ref<ToggleEffector> avatarToggle;
  eng::Ref<ToggleEffector> frameToggle;
  eng::Ref<NotifyScaleAnim> avatarNotifyAnim;
  eng::Ref<NotifyScaleAnim> frameNotifyAnim;
  eng::Ref<AvatarPanel> avatarPanel;
  eng::Ref<FramePanel> framePanel;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::Button> saveButton;
  eng::Ref<eng::Button> usedButton;
  eng::Ref<eng::Button> purchaseButton;
  eng::Ref<eng::Button> eventButton;  // an item earned only in events; tapped, it says so
  eng::Ref<eng::Text> priceText;

  // The previewed avatar or frame (at most one of the two while the player uses the popup).
  const AvatarConfigSOData* selectedAvatar = nullptr;
  const FrameConfigSOData* selectedFrame = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  using LayerBase::InitData;
  void InitData() override;

  void SetupAvatar(int id);
  void SetupFrame(int id);
  void SetupNickName();
  void SetupButton();
  void ResetData();
  void UpdateNotifyAnim();
  void OnSelectAvatarCell(int id);
  void OnSelectFrameCell(int id);
  void OnAvatarTab(bool on);
  void OnFrameTab(bool on);
  void OnSaveButtonClick();
  void OnPurchaseButtonClick();

  static void Fields(eng::FieldTable<UIPopupProfileLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, avatarImage, frameImage, nickNameText, deviceIdTxt, avatarToggle, frameToggle, avatarNotifyAnim,
                   frameNotifyAnim, avatarPanel, framePanel, scrollRect, saveButton, usedButton, purchaseButton,
                   eventButton, priceText);
  }

 private:
  const AvatarConfigSO* Avatars() const;
  const FrameConfigSO* Frames() const;
  void ScrollTo(ProfilePanelBase* panel);
  static void Show(const eng::Ref<eng::Button>& b, bool on);
  struct Hook {
    eng::UIEvent<bool>* toggle = nullptr;
    eng::UIEvent<>* click = nullptr;
    std::uint64_t handle = 0;
  };
  std::vector<Hook> hooks_;
};

/*
 * Fills the engine's reflection registries with the components behind the settings, language,
 * profile and nickname screens, pairing a C++ type with a text name. SettingsTypes holds no state
 * and cannot be instantiated, so the static Register is its whole use. Besides the components, one
 * member function is registered by name, which lets it be reached without a direct C++ call.
 */
#include "ui/screens/settings/SettingsTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "ui/screens/settings/AvatarPanel.h"
#include "ui/screens/settings/CopyDeviceIDButton.h"
#include "ui/screens/settings/FramePanel.h"
#include "ui/screens/settings/LanguageItemSpawner.h"
#include "ui/screens/settings/PrivacyPolicyControl.h"
#include "ui/screens/settings/Profile_AvatarCell.h"
#include "ui/screens/settings/Profile_FrameCell.h"
#include "ui/screens/settings/ReplayGameButton.h"
#include "ui/screens/settings/ReturnMainMenuButton.h"
#include "ui/screens/settings/SendSupportButton.h"
#include "ui/screens/settings/SettingLanguageButton.h"
#include "ui/screens/settings/SettingMusicButton.h"
#include "ui/screens/settings/SettingSoundFxButton.h"
#include "ui/screens/settings/SettingVibrationButton.h"
#include "ui/screens/settings/ShowPopupEditNameButton.h"
#include "ui/screens/settings/ShowProfileButton.h"
#include "ui/screens/settings/ShowRemoveAdsButton.h"
#include "ui/screens/settings/ShowSettingInGameBtn.h"
#include "ui/screens/settings/ShowSettingMainMenuButton.h"
#include "ui/screens/settings/SlideButton.h"
#include "ui/screens/settings/UILanguageItem.h"
#include "ui/screens/settings/UIPopupEditNickName.h"
#include "ui/screens/settings/UIPopupProfileLayer.h"
#include "ui/screens/settings/UISettingIngameLayer.h"
#include "ui/screens/settings/UISettingLanguageLayer.h"
#include "ui/screens/settings/UISettingMainMenuLayer.h"

// The template arguments tie each name to a concrete class, so a new component needs both its
// header above and a line here. The names are separate literals that match the class names:
// renaming a class in C++ does not change its registered name.
void SettingsTypes::Register() {
  eng::RegisterComponent<SettingMusicButton>("SettingMusicButton");
  eng::RegisterComponent<SettingSoundFxButton>("SettingSoundFxButton");
  eng::RegisterComponent<SettingVibrationButton>("SettingVibrationButton");
  // Unlike the Show... buttons this is a plain component: it looks up an IButtonState on its own
  // object in Start and reads as off when it finds none.
  eng::RegisterComponent<SlideButton>("SlideButton");
  eng::RegisterComponent<UISettingMainMenuLayer>("UISettingMainMenuLayer");
  eng::RegisterComponent<UISettingIngameLayer>("UISettingIngameLayer");
  eng::RegisterComponent<SettingLanguageButton>("SettingLanguageButton");
  eng::RegisterComponent<ShowRemoveAdsButton>("ShowRemoveAdsButton");
  eng::RegisterComponent<ReplayGameButton>("ReplayGameButton");
  eng::RegisterComponent<ReturnMainMenuButton>("ReturnMainMenuButton");
  eng::RegisterComponent<ShowSettingMainMenuButton>("ShowSettingMainMenuButton");
  eng::RegisterComponent<ShowSettingInGameBtn>("ShowSettingInGameBtn");
  eng::RegisterComponent<ShowProfileButton>("ShowProfileButton");
  eng::RegisterComponent<UISettingLanguageLayer>("UISettingLanguageLayer");
  eng::RegisterComponent<LanguageItemSpawner>("LanguageItemSpawner");
  eng::RegisterComponent<UILanguageItem>("UILanguageItem");
  eng::RegisterComponent<PrivacyPolicyControl>("PrivacyPolicyControl");
  eng::RegisterComponent<SendSupportButton>("SendSupportButton");
  eng::RegisterComponent<UIPopupProfileLayer>("UIPopupProfileLayer");
  eng::RegisterComponent<AvatarPanel>("AvatarPanel");
  eng::RegisterComponent<FramePanel>("FramePanel");
  eng::RegisterComponent<Profile_AvatarCell>("Profile_AvatarCell");
  eng::RegisterComponent<Profile_FrameCell>("Profile_FrameCell");
  eng::RegisterComponent<ShowPopupEditNameButton>("ShowPopupEditNameButton");
  eng::RegisterComponent<CopyDeviceIDButton>("CopyDeviceIDButton");
  eng::RegisterComponent<UIPopupEditNickName>("UIPopupEditNickName");

  // The method hides the remove-ads row and sets the content height without checking for a
  // purchase itself; the layer's own CheckRemovedAds makes that check before calling it. Running
  // it twice gives the same result.
  eng::RegisterMethod<UISettingIngameLayer>("OnPurchasedAds", &UISettingIngameLayer::OnPurchasedAds);
}

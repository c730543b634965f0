/*
 * Mirrors the player record on the main menu. Start draws the avatar, frame and badge once, then
 * subscribes, so later changes arrive through the event bus instead of a per-frame update. Each
 * refresh reads the record again, and OnDestroy undoes the subscriptions.
 */
#include "ui/screens/menu/UIProfileMainMenu.h"

#include <memory>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/sprite/Sprite.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/NotifyFactory.h"

void UIProfileMainMenu::Fields(eng::FieldTable<UIProfileMainMenu>& t) { ENG_FIELD_LIST(t, avatarImage, frameImage); }

void UIProfileMainMenu::Start() {
  SetupAvatar(-1);
  SetupFrame(-1);
  GameEventBus::OnAvatarChange.Add(this, &UIProfileMainMenu::OnAvatarChange);
  GameEventBus::OnFrameChange.Add(this, &UIProfileMainMenu::OnFrameChange);
  // The handle identifies this registration, so OnDestroy can take back exactly this one; 0 means
  // none is held.
  notifyHandler_ = GameEventBus::UpdateProfileNotify.Set(this, &UIProfileMainMenu::UpdateProfileNotify);
  UpdateProfileNotify();
}

void UIProfileMainMenu::OnDestroy() {
  GameEventBus::OnAvatarChange.Remove(this, &UIProfileMainMenu::OnAvatarChange);
  GameEventBus::OnFrameChange.Remove(this, &UIProfileMainMenu::OnFrameChange);
  // Only our own refresh: another widget may have taken the action over since.
  if (notifyHandler_) GameEventBus::UpdateProfileNotify.Remove(notifyHandler_);
  notifyHandler_ = 0;
}

void UIProfileMainMenu::SetupAvatar(int id) {
  // Without a player record the id falls back to 0.
  if (id < 0) id = DataManager::PlayerData ? DataManager::PlayerData->AvatarId : 0;
  ConfigHolder* holder = ConfigHolder::Instance();
  const AvatarConfigSOData* entry =
      holder && holder->AvatarConfigSO ? holder->AvatarConfigSO->GetAvatarConfigByID(id) : nullptr;
  // An unknown id or an entry without an icon leaves the current avatar in place, unlike a frame,
  // which is hidden when its id is unknown.
  if (entry && avatarImage && entry->AvatarIcon.IsSet()) avatarImage->SetSprite(entry->AvatarIcon.Address);
}

void UIProfileMainMenu::SetupFrame(int id) {
  if (id < 0) id = DataManager::PlayerData ? DataManager::PlayerData->FrameId : 0;
  if (!frameImage) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  const FrameConfigSOData* entry =
      holder && holder->FrameConfigSO ? holder->FrameConfigSO->GetFrameConfigByID(id) : nullptr;
  // Frame 0 is no frame.
  if (id > 0 && entry) {
    if (entry->FrameIcon.IsSet()) frameImage->SetSprite(entry->FrameIcon.Address);
    frameImage->SetEnabled(true);
  } else {
    // Drops the old sprite as well as disabling the image, so enabling it later cannot bring back
    // the previous frame.
    frameImage->SetSprite(std::shared_ptr<eng::Sprite>());
    frameImage->SetEnabled(false);
  }
}

void UIProfileMainMenu::UpdateProfileNotify() {
  const auto& p = DataManager::PlayerData;
  const bool fresh = p && ((p->NewAvatarOwnedList && !p->NewAvatarOwnedList->empty()) ||
                           (p->NewFrameOwnedList && !p->NewFrameOwnedList->empty()));
  // Also sent when nothing is new, since that is what turns the badge off again.
  if (NotifyFactory* notify = NotifyFactory::Instance()) notify->InvokeNotify(NotifyKeyName::Profile, fresh);
}

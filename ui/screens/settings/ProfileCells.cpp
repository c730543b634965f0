// The avatar and frame cells: where each reads its state in the player data.
#include <algorithm>

#include "data/service/DataManager.h"
#include "engine/ui/sprite/Sprite.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/settings/Profile_AvatarCell.h"
#include "ui/screens/settings/Profile_FrameCell.h"

namespace {

// A null list holds nothing, so callers need not tell a missing list from an empty one.
bool Holds(const NullableList<std::int32_t>& list, std::int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// A reused cell may have shown another entry: an entry without an icon shows none.
void SetIcon(eng::Image* image, const std::string& icon) {
  if (!image) return;
  if (icon.empty())
    image->SetSprite(std::shared_ptr<eng::Sprite>());
  else
    image->SetSprite(icon);
}

}  // namespace

// Sets only the id and the icon. Lock, worn mark and badge still show the previous entry until
// SetupData runs.
void Profile_AvatarCell::InitData(std::int32_t id, const std::string& icon) {
  AvatarId = id;
  SetIcon(avatarIcon.Get(), icon);
}

// Avatar 0 is owned even before player data exists; any other id needs the data and a place in the
// owned list.
bool Profile_AvatarCell::Owned() const {
  const auto& p = DataManager::PlayerData;
  return AvatarId == 0 || (p && Holds(p->AvatarOwnedList, AvatarId));
}
bool Profile_AvatarCell::Worn() const { return DataManager::PlayerData && DataManager::PlayerData->AvatarId == AvatarId; }
bool Profile_AvatarCell::IsNew() const { return DataManager::PlayerData && Holds(DataManager::PlayerData->NewAvatarOwnedList, AvatarId); }
// The player data call comes first, so listeners of the event run after it.
void Profile_AvatarCell::Selected() {
  DataManager::SelectAvatar(AvatarId);
  GameEventBus::OnSelectAvatarCell.Invoke(AvatarId);
}

void Profile_FrameCell::InitData(std::int32_t id, const std::string& icon) {
  FrameId = id;
  SetIcon(frameIcon.Get(), icon);
}

// The same rule as for avatars: frame 0 passes without player data, while frame 5 must be in
// FrameOwnedList.
bool Profile_FrameCell::Owned() const {
  const auto& p = DataManager::PlayerData;
  return FrameId == 0 || (p && Holds(p->FrameOwnedList, FrameId));
}
// Compares ids only and does not check ownership; ShowWornMark adds that check for the mark.
bool Profile_FrameCell::Worn() const { return DataManager::PlayerData && DataManager::PlayerData->FrameId == FrameId; }
bool Profile_FrameCell::IsNew() const { return DataManager::PlayerData && Holds(DataManager::PlayerData->NewFrameOwnedList, FrameId); }
void Profile_FrameCell::Selected() {
  DataManager::SelectFrame(FrameId);
  GameEventBus::OnSelectFrameCell.Invoke(FrameId);
}

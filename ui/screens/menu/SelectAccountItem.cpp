/*
 * Fills one row with a save record and, when tapped, makes that record the player data override.
 * InitItem stores the record and callback and shows the row, and Awake connects the button to
 * OnSelectAccount. The rows of one choice share the chosen flag, which lets a single tap through.
 */
#include "ui/screens/menu/SelectAccountItem.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SelectAccountItem::Awake() {
  if (eng::Button* b = selectButton.Get()) {
    // The listener holds a Ref rather than a bare pointer, so a click arriving after the row is
    // gone finds null and does nothing.
    eng::Ref<SelectAccountItem> self(this);
    b->onClick.AddListener([self] {
      if (SelectAccountItem* row = self.Get()) eng::StartTask(row, row->OnSelectAccount()).Forget();
    });
  }
  // Hidden until a record is set (a row set up while its layer was inactive wakes later).
  if (!playerData) gameObject()->SetActive(false);
}

void SelectAccountItem::InitItem(std::shared_ptr<::PlayerData> record, std::function<void()> selected, std::string from) {
  source = std::move(from);
  playerData = record ? std::move(record) : LocalDatabaseManager::CreateNewAcc();
  onSelected = std::move(selected);
  if (eng::Image* image = avatarImage.Get()) {
    ConfigHolder* config = ConfigHolder::Instance();
    const AssetAddress* icon = config && config->AvatarConfigSO && playerData
                                   ? config->AvatarConfigSO->GetAvatarIconSpriteByID(playerData->AvatarId)
                                   : nullptr;
    // Without a configured icon the image keeps the sprite it already has.
    if (icon && icon->IsSet()) image->SetSprite(icon->Address);
  }
  if (eng::Text* t = nameText.Get()) t->SetText(playerData ? std::string(playerData->NickName.value_or("")) : std::string());
  if (eng::Text* t = levelText.Get())
    t->SetText("Lv." + eng::TextFormat::Integer(playerData ? playerData->LevelDisplay : 0, "N0"));
  // Must stay after the record is stored. If this activation is what wakes the row, Awake sees the
  // record and does not hide the row again.
  gameObject()->SetActive(true);
}

eng::Task<void> SelectAccountItem::OnSelectAccount() {
  // One record per install: the first row chosen wins, later taps on any row do nothing.
  if (chosen && *chosen) co_return;
  // Set before the wait below, so a tap on another row during that frame already finds the choice
  // made. A row without a shared flag has no such guard.
  if (chosen) *chosen = true;
  if (eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey)) {
    eng::Log::Warning("account choice: the {} record was not adopted, this install has already taken one", source);
  }
  DataManager::SetPlayerDataOverride(playerData);
  auto frame = eng::NextFrame();
  co_await frame;
  // Runs a frame after the override is set, so the callback already finds the chosen record in
  // place.
  if (onSelected) onSelected();
}

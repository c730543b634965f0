/*
 * Builds the arena-pass rows and sets the bar beside them. SetupData wraps each configured
 * milestone in a placeholder, hands the list and the current floor to PassTrackList and then sets
 * the bar. A bought pass is passed on as OnReloadArenaPassContent, which leaves the reload to that
 * event's listeners.
 */
#include "ui/screens/passes/ArenaPassScrollData.h"

#include <memory>

#include "data/config/ConfigHolder.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/passes/PassTrackList.h"
#include "ui/framework/placeholder/IFS_Cursor.h"
#include "ui/framework/placeholder/IFS_PlaceHolder.h"
#include "ui/screens/passes/ArenaPassLane.h"

void ArenaPassScrollData::Awake() { GameEventBus::OnBuyArenaPassSuccess.Add(this, &ArenaPassScrollData::RefreshScroll); }

void ArenaPassScrollData::OnDestroy() { GameEventBus::OnBuyArenaPassSuccess.Remove(this, &ArenaPassScrollData::RefreshScroll); }

void ArenaPassScrollData::SetupData() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto config = holder ? holder->ArenaPassConfigSO : nullptr;
  const auto& player = DataManager::PlayerData;
  if (!config || !player || !player->ArenaPassData) return;
  const int floor = ArenaPassLane::Floor();
  IFS_PlaceHolderList rows;
  // Points into a row owned by `rows` and stays valid as the list grows, since only the shared
  // pointers move. Null when no milestone sits exactly on the floor, such as floor 7 between
  // milestones 5 and 10.
  const IFS_PlaceHolder* current = nullptr;
  for (const ArenaPassMilestone& m : config->Milestones) {
    auto row = std::make_shared<IFS_PlaceHolder>(milestoneItem.Get(), std::any(m));
    if (m.FloorLevel == floor) current = row.get();
    rows.push_back(std::move(row));
  }
  PassTrackList::Fill(infiniteScroll.Get(), rows, current, floor);
  SetupProgressBar(*config);
}

void ArenaPassScrollData::SetupProgressBar(const ArenaPassConfigSO& config) {
  if (!progressBar) return;
  const std::size_t n = config.Milestones.size();
  if (n == 0) {
    // An empty track shows 0 of 1, which keeps the maximum above zero.
    progressBar->SetValue(0.f, 1.f);
    return;
  }
  const float floor = static_cast<float>(ArenaPassLane::Floor());
  // The bar ends half a row short of the floor's full length: floor 3 of 10 gives 2.5 * 340 + 150
  // = 1000 out of 3550.
  progressBar->SetValue((floor - 0.5f) * 340.f + 150.f, static_cast<float>(n) * 340.f + 150.f);
}

void ArenaPassScrollData::RefreshScroll() { GameEventBus::OnReloadArenaPassContent.Invoke(); }

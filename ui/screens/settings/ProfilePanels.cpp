// The avatar and frame grids: one cell per configuration entry.
#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Template.h"
#include "ui/screens/settings/AvatarPanel.h"
#include "ui/screens/settings/FramePanel.h"

namespace {

// Destroys the cells, then clones `row` once per entry, in the entries' order.
template <typename Cell, typename Entries, typename Icon>
void Rebuild(std::vector<eng::Ref<Cell>>& cells, Cell* row, eng::RectTransform* container, const Entries& entries,
             Icon icon) {
  for (eng::Ref<Cell>& c : cells)
    if (Cell* cell = c.Get()) eng::Object::DestroyImmediate(cell->gameObject());
  cells.clear();
  if (!row || !container) return;
  for (const auto& [id, entry] : entries) {
    Cell* cell = eng::Instantiate(row, container).Get();
    if (!cell) continue;
    cell->gameObject()->SetName("Cell" + std::to_string(id));
    cell->InitData(id, icon(*entry));
    cell->gameObject()->SetActive(true);
    cells.emplace_back(cell);
  }
}

template <typename Cell>
std::vector<ProfileCellBase*> Live(const std::vector<eng::Ref<Cell>>& cells) {
  std::vector<ProfileCellBase*> out;
  for (const eng::Ref<Cell>& c : cells)
    if (Cell* cell = c.Get()) out.push_back(cell);
  return out;
}

}  // namespace

const AvatarConfigSO* AvatarPanel::Config() const {
  if (avatarConfig) return avatarConfig.get();
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->AvatarConfigSO.get() : nullptr;
}

void AvatarPanel::InitData() {
  const AvatarConfigSO* config = Config();
  if (!config) return;
  Rebuild(preloadAvatarCells, avatarCell.Get(), container.Get(), config->AvatarConfigs(),
          [](const AvatarConfigSOData& e) { return e.AvatarIcon.IsSet() ? e.AvatarIcon.Address : std::string(); });
}

std::vector<ProfileCellBase*> AvatarPanel::Cells() const { return Live(preloadAvatarCells); }

const FrameConfigSO* FramePanel::Config() const {
  if (frameConfig) return frameConfig.get();
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->FrameConfigSO.get() : nullptr;
}

void FramePanel::SetActive(bool on) {
  ProfilePanelBase::SetActive(on);
  if (on && !gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void FramePanel::InitData() {
  const FrameConfigSO* config = Config();
  if (!config) return;
  Rebuild(preloadFrameCells, frameCell.Get(), container.Get(), config->FrameConfigs(),
          [](const FrameConfigSOData& e) { return e.FrameIcon.IsSet() ? e.FrameIcon.Address : std::string(); });
}

std::vector<ProfileCellBase*> FramePanel::Cells() const { return Live(preloadFrameCells); }

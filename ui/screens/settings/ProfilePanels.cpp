// The avatar and frame grids: one pooled cell per configuration entry.
#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Template.h"
#include "ui/screens/settings/AvatarPanel.h"
#include "ui/screens/settings/FramePanel.h"

namespace {

template <typename Cell>
void Name(Cell* cell, std::int32_t id) {
  cell->gameObject()->SetName("Cell" + std::to_string(id));
}

// The set-up step: destroys every cell the panel has, pooled or built ahead, then clones `row`
// once per entry, in the entries' order, as the built-ahead cells. The pool is made again
// from them at the next show.
template <typename Cell, typename Entries, typename Icon>
void BuildAhead(std::unique_ptr<MonoPool<Cell>>& pool, std::vector<eng::Ref<Cell>>& preloaded, Cell* row,
                eng::RectTransform* container, const Entries& entries, Icon icon) {
  if (pool)
    for (Cell* cell : pool->Holder()) eng::Object::DestroyImmediate(cell->gameObject());
  pool.reset();
  for (eng::Ref<Cell>& c : preloaded)
    if (Cell* cell = c.Get()) eng::Object::DestroyImmediate(cell->gameObject());
  preloaded.clear();
  if (!row || !container) return;
  for (const auto& [id, entry] : entries) {
    Cell* cell = eng::Instantiate(row, container).Get();
    if (!cell) continue;
    Name(cell, id);
    cell->InitData(id, icon(*entry));
    cell->gameObject()->SetActive(true);
    preloaded.emplace_back(cell);
  }
}

// Hands one pooled cell to each entry, in the entries' order (which is also the cells' order
// in the grid), and hides the cells left over. The pool is made on first use, the built-ahead
// cells being its first items.
template <typename Cell, typename Entries, typename Icon>
void Fill(std::unique_ptr<MonoPool<Cell>>& pool, const std::vector<eng::Ref<Cell>>& preloaded, Cell* row,
          eng::RectTransform* container, const Entries& entries, Icon icon) {
  if (!container) return;
  if (!pool) {
    pool = std::make_unique<MonoPool<Cell>>(row, container);
    std::vector<Cell*> ahead;
    for (const eng::Ref<Cell>& c : preloaded)
      if (Cell* cell = c.Get()) ahead.push_back(cell);
    pool->AddRangeData(ahead);
  }
  pool->BeginSetup();
  for (const auto& [id, entry] : entries) {
    Cell* cell = pool->Get(true, container);
    if (!cell) break;  // no template and no cell left to reuse
    Name(cell, id);
    cell->InitData(id, icon(*entry));
    cell->transform()->SetAsLastSibling();
  }
  pool->EndSetup();
}

// The cells of the pool (all of them, or those handed out by the last fill); before the pool
// exists, the cells built ahead.
template <typename Cell>
std::vector<ProfileCellBase*> CellsOf(const std::unique_ptr<MonoPool<Cell>>& pool, const std::vector<eng::Ref<Cell>>& preloaded,
                                      bool all) {
  std::vector<ProfileCellBase*> out;
  if (pool) {
    for (Cell* cell : all ? pool->Holder() : pool->Data()) out.push_back(cell);
    return out;
  }
  for (const eng::Ref<Cell>& c : preloaded)
    if (Cell* cell = c.Get()) out.push_back(cell);
  return out;
}

std::string AvatarIcon(const AvatarConfigSOData& e) { return e.AvatarIcon.IsSet() ? e.AvatarIcon.Address : std::string(); }
std::string FrameIcon(const FrameConfigSOData& e) { return e.FrameIcon.IsSet() ? e.FrameIcon.Address : std::string(); }

}  // namespace

const AvatarConfigSO* AvatarPanel::Config() const {
  if (avatarConfig) return avatarConfig.get();
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->AvatarConfigSO.get() : nullptr;
}

void AvatarPanel::InitData() {
  const AvatarConfigSO* config = Config();
  if (!config) return;
  BuildAhead(cellPool_, preloadAvatarCells, avatarCell.Get(), container.Get(), config->AvatarConfigs(), AvatarIcon);
}

void AvatarPanel::FillPool() {
  const AvatarConfigSO* config = Config();
  if (!config) return;
  Fill(cellPool_, preloadAvatarCells, avatarCell.Get(), container.Get(), config->AvatarConfigs(), AvatarIcon);
}

std::vector<ProfileCellBase*> AvatarPanel::Cells() const { return CellsOf(cellPool_, preloadAvatarCells, false); }
std::vector<ProfileCellBase*> AvatarPanel::PooledCells() const { return CellsOf(cellPool_, preloadAvatarCells, true); }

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
  BuildAhead(cellPool_, preloadFrameCells, frameCell.Get(), container.Get(), config->FrameConfigs(), FrameIcon);
}

void FramePanel::FillPool() {
  const FrameConfigSO* config = Config();
  if (!config) return;
  Fill(cellPool_, preloadFrameCells, frameCell.Get(), container.Get(), config->FrameConfigs(), FrameIcon);
}

std::vector<ProfileCellBase*> FramePanel::Cells() const { return CellsOf(cellPool_, preloadFrameCells, false); }
std::vector<ProfileCellBase*> FramePanel::PooledCells() const { return CellsOf(cellPool_, preloadFrameCells, true); }

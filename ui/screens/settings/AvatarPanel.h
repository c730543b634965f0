/*
 * Provides the avatar version of a profile panel: its overrides fill a pool of cells and hand them
 * out as base-class pointers, so shared code can work without knowing the avatar type.
 */
#pragma once
// The profile popup's avatar grid.
#include <memory>
#include <vector>

#include "data/config/AvatarConfigSO.h"
#include "framework/core/MonoPool.h"
#include "ui/screens/settings/ProfilePanelBase.h"
#include "ui/screens/settings/Profile_AvatarCell.h"

class AvatarPanel : public ProfilePanelBase {
 public:
  eng::Ref<Profile_AvatarCell> avatarCell;          // the inactive cell the pool clones
  std::shared_ptr<AvatarConfigSO> avatarConfig;     // the loaded configuration when empty
  std::vector<eng::Ref<Profile_AvatarCell>> preloadAvatarCells;

  const AvatarConfigSO* Config() const;
  void InitData() override;
  // The caller gets its own vector, but the pointers in it do not own the cells.
  std::vector<ProfileCellBase*> Cells() const override;
  std::vector<ProfileCellBase*> PooledCells() const override;

  static void Fields(eng::FieldTable<AvatarPanel>& t) {
    t.Base<ProfilePanelBase>();
    ENG_FIELD_LIST(t, avatarCell, avatarConfig, preloadAvatarCells);
  }

 protected:
  void FillPool() override;

 private:
  // Null until a pool is made; the panel is its only owner.
  std::unique_ptr<MonoPool<Profile_AvatarCell>> cellPool_;
};

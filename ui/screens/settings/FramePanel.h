#pragma once
// The profile popup's frame grid; showing it also activates its object.
#include <memory>
#include <vector>

#include "data/config/AvatarConfigSO.h"
#include "framework/core/MonoPool.h"
#include "ui/screens/settings/ProfilePanelBase.h"
#include "ui/screens/settings/Profile_FrameCell.h"

class FramePanel : public ProfilePanelBase {
 public:
  eng::Ref<Profile_FrameCell> frameCell;         // the inactive cell the pool clones
  std::shared_ptr<FrameConfigSO> frameConfig;    // the loaded configuration when empty
  std::vector<eng::Ref<Profile_FrameCell>> preloadFrameCells;

  const FrameConfigSO* Config() const;
  void SetActive(bool on) override;
  void InitData() override;
  std::vector<ProfileCellBase*> Cells() const override;
  std::vector<ProfileCellBase*> PooledCells() const override;

  static void Fields(eng::FieldTable<FramePanel>& t) {
    t.Base<ProfilePanelBase>();
    ENG_FIELD_LIST(t, frameCell, frameConfig, preloadFrameCells);
  }

 protected:
  void FillPool() override;

 private:
  std::unique_ptr<MonoPool<Profile_FrameCell>> cellPool_;
};

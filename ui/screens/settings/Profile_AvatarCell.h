/*
 * Ties the base cell to one avatar id, from which its lock, worn mark and badge are worked out.
 */
#pragma once
// A cell of the avatar grid.
#include <string>

#include "ui/screens/settings/ProfileCellBase.h"

class Profile_AvatarCell : public ProfileCellBase {
 public:
  eng::Ref<eng::Image> avatarIcon;
  std::int32_t AvatarId = 0;

  std::int32_t Id() const override { return AvatarId; }
  // Call before SetupData, which reads the id set here.
  void InitData(std::int32_t id, const std::string& icon);

  static void Fields(eng::FieldTable<Profile_AvatarCell>& t) {
    t.Base<ProfileCellBase>();
    ENG_FIELD_LIST(t, avatarIcon, AvatarId);
  }

 protected:
  bool Owned() const override;
  bool Worn() const override;
  bool IsNew() const override;
  void Selected() override;
};

#pragma once
// A cell of the frame grid; frame 0 (no frame) is owned by everyone.
#include <string>

#include "ui/screens/settings/ProfileCellBase.h"

class Profile_FrameCell : public ProfileCellBase {
 public:
  eng::Ref<eng::Image> frameIcon;
  std::int32_t FrameId = 0;

  std::int32_t Id() const override { return FrameId; }
  void InitData(std::int32_t id, const std::string& icon);

  static void Fields(eng::FieldTable<Profile_FrameCell>& t) {
    t.Base<ProfileCellBase>();
    ENG_FIELD_LIST(t, frameIcon, FrameId);
  }

 protected:
  bool Owned() const override;
  bool Worn() const override;
  bool ShowWornMark() const override { return Worn() && Owned(); }
  bool IsNew() const override;
  void Selected() override;
};

#pragma once
// The player's avatar and frame on the main menu, and the profile badge lit while a new
// avatar or frame waits to be seen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/BusSlot.h"

namespace eng {
class Image;
}

class UIProfileMainMenu : public eng::Component {
 public:
  eng::Ref<eng::Image> avatarImage;
  eng::Ref<eng::Image> frameImage;

  static void Fields(eng::FieldTable<UIProfileMainMenu>& t);
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // A negative id means the player's own.
  void SetupAvatar(int id);
  void SetupFrame(int id);
  void UpdateProfileNotify();

 private:
  void OnAvatarChange() { SetupAvatar(-1); }
  void OnFrameChange() { SetupFrame(-1); }
  std::uint64_t notifyHandler_ = 0;
};

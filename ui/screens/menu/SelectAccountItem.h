#pragma once
// One row of the account choice: a save record with its avatar, nickname and level, and the
// button that adopts it.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct PlayerData;

class SelectAccountItem : public eng::Component {
 public:
  eng::Ref<eng::Image> avatarImage;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Button> selectButton;

  std::shared_ptr<::PlayerData> playerData;
  std::function<void()> onSelected;
  // "local" or "server".
  std::string source;
  // Shared by the rows of one choice: set by the first row chosen, so only one is adopted.
  std::shared_ptr<bool> chosen;

  // Shows the record (a null one as a new local account) and makes the row visible.
  void InitItem(std::shared_ptr<::PlayerData> record, std::function<void()> selected, std::string from);
  // Adopts the row's record, waits a frame, then runs the row's action.
  eng::Task<void> OnSelectAccount();

  void Awake() override;
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<SelectAccountItem>& t) {
    ENG_FIELD_LIST(t, avatarImage, nameText, levelText, selectButton);
  }
};

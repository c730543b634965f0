#pragma once
// The nickname editor: checks the typed name (3 to 14 UTF-16 units, not empty), stores it
// and confirms the change. The text is taken as typed: no trimming, no character check.
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "ui/framework/LayerBase.h"

class UIPopupEditNickName : public LayerBase {
 public:
  static constexpr int kMinLength = 3;
  static constexpr int kMaxLength = 14;

  std::vector<eng::Ref<eng::Button>> closeButtons;
  eng::Ref<eng::InputField> inputField;
  eng::Ref<eng::Button> okButton;
  std::string previousNickName;

  void Awake() override;
  using LayerBase::InitData;
  void InitData() override;
  eng::Task<void> OnOkButton();

  static void Fields(eng::FieldTable<UIPopupEditNickName>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, closeButtons, inputField, okButton);
  }
};

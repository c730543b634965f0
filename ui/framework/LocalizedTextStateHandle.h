#pragma once
// Text looks by localisation key; the last state applied is applied again in the new language
// whenever the language changes.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/framework/AnimationStateBase.h"

struct LocalizedTextStateData {
  int Index = 0;
  bool Enable = true;
  std::string Key;  // empty keeps the current text
  ENG_FIELDS(LocalizedTextStateData, Index, Enable, Key)
};

class LocalizedTextStateHandle : public AnimationStateBase {
 public:
  eng::Ref<eng::Text> textComponent;
  std::vector<LocalizedTextStateData> localizedTextDataList;
  int currentIndex = 0;  // the state last applied

  void SetupState(int stateIndex) override;
  void OnLanguageChanged(std::string language);

  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;
  static void Fields(eng::FieldTable<LocalizedTextStateHandle>& t) {
    t.Base<AnimationStateBase>();
    ENG_FIELD_LIST(t, textComponent, localizedTextDataList);
  }
};

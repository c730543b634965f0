#pragma once
// A road element's tutorial hints: shown only while the gameplay tutorial has not started,
// and only on placements that ask for them (IsShowTut). Checked at Initialize and again when
// the tutorial completes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/components/IComponent.h"

class GamePlayTutElement : public eng::Component, public IComponent {
 public:
  std::vector<eng::Ref<eng::GameObject>> tutorialObjects;
  bool IsShowTut = false;

  static void Fields(eng::FieldTable<GamePlayTutElement>& t) { ENG_FIELD_LIST(t, tutorialObjects, IsShowTut); }

  void Initialize() override { CheckShow(); }
  void Dispose() override {}

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void CheckShow();
  void HandleCompleteGamePlayTutorial() { CheckShow(); }
  bool listening_ = false;
};

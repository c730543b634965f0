#pragma once
// The main menu's campaign strip: the next few levels from the current one, one cell each,
// refreshed on every main-menu initialisation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

class UICampaignElement;

class UICampaignManager : public eng::Component {
 public:
  std::vector<eng::Ref<UICampaignElement>> uiCampaignElement;

  static void Fields(eng::FieldTable<UICampaignManager>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupCampaign();
};

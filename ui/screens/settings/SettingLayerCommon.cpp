/*
 * Formats the version line and wires close buttons for the settings layers, keeping no state of
 * its own.
 */
#include "ui/screens/settings/SettingLayerCommon.h"

#include "data/config/ConfigHolder.h"
#include "data/config/RewardItemSO.h"
#include "engine/core/World.h"
#include "engine/text/TextFormat.h"
#include "framework/core/BuildInfo.h"
#include "ui/framework/LayerManager.h"

std::string SettingLayerCommon::VersionText(const std::shared_ptr<VersionDataSO>& version) {
  std::shared_ptr<VersionDataSO> v = version ? version : eng::World::Current().Service<ConfigService>().FirstLoaded<VersionDataSO>();
  // Version "1.2.0" with code 57 gives "1.2.0 (57)"; without any build record the code is 0.
  const eng::FormatArg args[] = {std::string(BuildInfo::Version()), v ? v->BundleVersionCode : 0};
  return eng::TextFormat::Composite("{0} ({1})", args);
}

void SettingLayerCommon::HookCloseButtons(const eng::Object* owner, const std::vector<eng::Ref<eng::Button>>& buttons) {
  // Unset buttons are skipped. The manager is looked up at the click, not when hooking.
  for (const eng::Ref<eng::Button>& b : buttons)
    if (eng::Button* button = b.Get())
      button->onClick.AddListener(owner, [] {
        if (LayerManager* m = LayerManager::Instance()) m->CloseLastLayerGroup();
      });
}

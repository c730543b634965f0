#pragma once
// What both settings layers share: close buttons that close the top group and the version
// line "{app version} ({bundle version code})".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"

struct VersionDataSO;

namespace SettingLayerCommon {
// The version line of the app and the build record (found in the loaded configuration when
// `version` is null).
std::string VersionText(const std::shared_ptr<VersionDataSO>& version);
// Each button closes the top layer group; listeners owned by `owner`.
void HookCloseButtons(const eng::Object* owner, const std::vector<eng::Ref<eng::Button>>& buttons);
}  // namespace SettingLayerCommon

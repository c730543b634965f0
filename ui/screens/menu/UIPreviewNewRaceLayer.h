#pragma once
// The era just reached, shown after a won level once the next level has loaded: its name and
// its picture growing in from zero width, on unscaled time so it plays while the game waits.
#include <vector>

#include "data/config/ConfigField.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class UIPreviewNewRaceLayer : public LayerBase {
 public:
  // Era pictures by era index.
  std::vector<AssetAddress> eraSprites;
  eng::Ref<eng::Text> eraNameText;
  eng::Ref<eng::Image> eraImage;
  float scaleDuration = 0.75f;
  eng::Ease scaleEaseType = eng::Ease::OutBack;

  static void Fields(eng::FieldTable<UIPreviewNewRaceLayer>& t);
  void OnDestroy() override { scaleMotion_.Kill(); }

  using LayerBase::InitData;
  void InitData() override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

  bool IsGrowing() const { return scaleMotion_.IsActive(); }

 private:
  eng::Tween scaleMotion_;
};

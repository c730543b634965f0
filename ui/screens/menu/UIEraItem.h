#pragma once
// One era node of the timeline layer: its picture on a background whose look says cleared,
// reached or locked, a lock sign, a cleared mark, a pointer at the next era and a shine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
struct EraDataSO;

class UIEraItem : public eng::Component {
 public:
  eng::Ref<eng::Image> markIcon;
  eng::Ref<eng::Image> bg;
  eng::Ref<eng::Image> imageBG;
  eng::Ref<eng::GameObject> lockSign;
  eng::Ref<eng::GameObject> clearGO;
  eng::Ref<eng::GameObject> nextGO;
  AssetAddress lockBgSprite;
  AssetAddress unlockBgSprite;
  AssetAddress clearBgSprite;
  AssetAddress normalMarkIcon;
  AssetAddress clearMarkIcon;
  AssetAddress lockMarkIcon;
  eng::Ref<eng::Text> eraNameTxt;
  std::vector<eng::Ref<eng::GameObject>> shinyEffects;

  static void Fields(eng::FieldTable<UIEraItem>& t);
  bool WantsUpdate() const override { return false; }

  void SetupData(std::shared_ptr<EraDataSO> era, int eraIndex, int currentEraIndex, bool forceUnlocked);
  const std::shared_ptr<EraDataSO>& GetEraData() const { return eraData_; }
  int EraIndex() const { return eraIndex_; }
  void HideLockSign();
  // World position of the era picture (the node's own when it has none).
  eng::Vector3 GetBgImagePosition() const;
  void SetActiveNextGO(bool active);
  void ShowClearState();
  void PlayShinyEffect();
  bool IsShining() const;

 private:
  void SetShine(bool on);
  std::shared_ptr<EraDataSO> eraData_;
  int eraIndex_ = 0;
};

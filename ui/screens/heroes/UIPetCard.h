#pragma once
// One pet of the pet panel's grid: name, icon, quality background, level, fragment progress
// towards the next level (the unlock cost for a locked pet) and the signs for an affordable
// unlock or upgrade and for an equipped pet. Tapping it opens the pet's info popup.
#include <cstdint>
#include <optional>

#include "data/config/PetConfigSO.h"
#include "data/records/PetInfoSaveData.h"
#include "engine/core/Ref.h"
#include "ui/framework/ButtonBase.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class ImageSlider;

class UIPetCard : public ButtonBase {
 public:
  eng::Ref<eng::Text> txtLevel;
  eng::Ref<eng::Text> txtName;
  eng::Ref<eng::Image> imgIcon;
  eng::Ref<eng::Image> imgBackground;
  eng::Ref<ImageSlider> imgFragmentSlider;
  eng::Ref<eng::Text> txtFragmentProgress;
  eng::Ref<eng::GameObject> objUpgradeSign;
  eng::Ref<eng::GameObject> objUnlockSign;
  eng::Ref<eng::GameObject> objEquipped;

  static void Fields(eng::FieldTable<UIPetCard>& t);
  void Awake() override;
  void OnDestroy() override;
  void OnButtonClicked() override;

  // petSave is absent for a pet still to unlock.
  void Init(const PetData& petData, const PetInfoSaveData* petSave);
  void UpdateData();

  std::int32_t PetId() const { return petId_; }

 private:
  void OnPetFragmentChange(std::int32_t petId);

  std::int32_t petId_ = 0;
  bool subscribed_ = false;
};

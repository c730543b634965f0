#pragma once
// A model of each equipped pet on the menu scene's platforms, one per slot, under the pet
// light. The second platform shows only while the extra slot runs; the hero preview turns the
// light off while it shows a hero.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "ui/screens/heroes/PetPreviewController.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
struct AssetAddress;

class UIPetPreviewManager : public MonoSingleton<UIPetPreviewManager> {
 public:
  // Index = slot index.
  std::vector<eng::Ref<eng::Transform>> previewContainers;
  eng::Ref<eng::GameObject> petLight;
  eng::Ref<eng::GameObject> platformSlot2;

  static void Fields(eng::FieldTable<UIPetPreviewManager>& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnOpenNewPetSlot();
  void ShowPetPreview(std::int32_t petId, std::int32_t slot);
  void ShowLight(bool show);
  void ClearPreview(std::int32_t slot);
  void ClearAll();

  // The model shown in a slot, or null.
  eng::GameObject* PreviewIn(std::int32_t slot) const;

 private:
  void OnPetSlotChange(std::int32_t slot, std::int32_t petId) { ShowPetPreview(petId, slot); }
  void SpawnPreview(const AssetAddress& shopTemplate, std::int32_t slot, std::int32_t petId);
  eng::Transform* Container(std::int32_t slot) const;

  // Held by object, so a template without its marker is still given back to the pool.
  std::map<std::int32_t, eng::Ref<eng::GameObject>> previewsBySlot;
  std::map<std::int32_t, std::int32_t> petIdBySlot;
};

#pragma once
// Shown over the pet panel when a pet is to be equipped and both slots are taken: the player
// picks the slot whose pet it replaces. While it shows, the preview and the taken slots sit
// above it and the slots' info buttons give way to select buttons.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/PanelBase.h"

namespace eng {
class Button;
class Canvas;
}  // namespace eng

class UIChangePetPanel : public PanelBase {
 public:
  eng::Ref<eng::Canvas> previewCanvas;
  // Index = slot index.
  std::vector<eng::Ref<eng::Canvas>> slotCanvases;
  std::vector<eng::Ref<eng::Button>> infoSlotBtns;
  std::vector<eng::Ref<eng::Button>> selectSlotBtns;
  // Leaves the choice without equipping.
  eng::Ref<eng::Button> closeButton;
  // The pet waiting for a slot.
  std::int32_t _petId = 0;

  static constexpr int SlotCount = 2;

  static void Fields(eng::FieldTable<UIChangePetPanel>& t);
  void Awake() override;
  void OnDestroy() override;

  void SetActive(bool isActive) override;
  void OnClickSelectSlot(std::int32_t slot);
  void InitData(std::int32_t petId) { _petId = petId; }

  bool IsShown() const { return shown_; }

 private:
  std::vector<std::pair<eng::Ref<eng::Button>, eng::UIEvent<>::Handle>> clicks_;
  bool shown_ = false;
};

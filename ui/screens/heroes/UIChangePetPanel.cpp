/*
 * Lets the player choose which equipped pet gives way to the pet in _petId. SetActive opens and
 * closes this mode: it lifts the preview and the taken slots above the backdrop and swaps the info
 * buttons for select buttons. A click on a slot equips the pet and closes the panel through the
 * same SetActive.
 */
#include "ui/screens/heroes/UIChangePetPanel.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "ui/screens/heroes/PetPanelRules.h"

void UIChangePetPanel::Fields(eng::FieldTable<UIChangePetPanel>& t) {
  t.Base<PanelBase>();
  ENG_FIELD_LIST(t, previewCanvas, slotCanvases, infoSlotBtns, selectSlotBtns, closeButton, _petId);
}

void UIChangePetPanel::Awake() {
  // The index is captured by value, so each button keeps its own slot number. The handles are
  // stored with their buttons because OnDestroy needs both to remove the listeners.
  for (std::size_t i = 0; i < selectSlotBtns.size(); ++i)
    if (eng::Button* b = selectSlotBtns[i].Get())
      clicks_.emplace_back(selectSlotBtns[i],
                           b->onClick.AddListener(this, [this, i] { OnClickSelectSlot(static_cast<std::int32_t>(i)); }));
  if (eng::Button* b = closeButton.Get()) clicks_.emplace_back(closeButton, b->onClick.AddListener(this, [this] { SetActive(false); }));
}

void UIChangePetPanel::OnDestroy() {
  for (auto& [button, handle] : clicks_)
    if (eng::Button* b = button.Get()) b->onClick.RemoveListener(handle);
  clicks_.clear();
}

namespace {
// Lifts a canvas just above the screen it belongs to (and so above this panel's backdrop),
// never above the layers opened over the screen.
void SortOnTop(eng::Canvas* canvas, eng::GameObject* panel, bool onTop, int above) {
  if (!canvas) return;
  if (onTop) {
    const eng::Canvas* host = eng::Canvas::Of(panel);
    const eng::Canvas* sorting = host ? host->sortingCanvas() : nullptr;
    // Over a screen at order 100 the preview gets 101 and the taken slots 102, so the slots draw
    // above the preview.
    canvas->SetSortingOrder((sorting ? sorting->sortingOrder() : 0) + above);
  }
  canvas->SetOverrideSorting(onTop);
}
}  // namespace

void UIChangePetPanel::SetActive(bool isActive) {
  PanelBase::SetActive(isActive);
  shown_ = isActive;
  SortOnTop(previewCanvas.Get(), gameObject(), isActive, 1);
  for (const auto& b : infoSlotBtns)
    if (eng::Button* button = b.Get()) button->gameObject()->SetActive(!isActive);
  for (int slot = 0; slot < SlotCount; ++slot) {
    // Occupancy is read at this moment, so a slot changed while the panel is open shows only after
    // another SetActive.
    const bool taken = !PetPanelRules::IsSlotEmpty(slot);
    if (slot < static_cast<int>(selectSlotBtns.size()))
      if (eng::Button* b = selectSlotBtns[slot].Get()) b->gameObject()->SetActive(taken && isActive);
    if (slot < static_cast<int>(slotCanvases.size()))
      SortOnTop(slotCanvases[slot].Get(), gameObject(), taken && isActive, 2);
  }
}

void UIChangePetPanel::OnClickSelectSlot(std::int32_t slot) {
  if (PetPanelRules::IsSlotEmpty(slot)) return;
  // Logged before EquipPet, while the slot still holds the pet being replaced.
  eng::Log::Info("Pet {} equipped in slot {}, replacing pet {}", _petId, slot, PetPanelRules::PetInSlot(slot));
  DataManager::EquipPet(_petId, slot, true);
  SetActive(false);
}

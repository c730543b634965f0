/*
 * Shows pooled pet models in the slot containers and switches the light and the second platform.
 * Slot-change events lead to ShowPetPreview, which drops the slot's old model and spawns the new
 * one. Two maps keyed by slot remember the model and its pet id; they are filled and erased
 * together, so an unchanged pet can be recognised.
 */
#include "ui/screens/heroes/UIPetPreviewManager.h"

#include "data/config/ConfigHolder.h"
#include "data/config/PetConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ReturnToMyPool.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/map/TemplateLibrary.h"

void UIPetPreviewManager::Fields(eng::FieldTable<UIPetPreviewManager>& t) {
  ENG_FIELD_LIST(t, previewContainers, petLight, platformSlot2);
}

void UIPetPreviewManager::Awake() {
  MonoSingleton::Awake();
  GameEventBus::OnPetSlotChange.Add(this, &UIPetPreviewManager::OnPetSlotChange);
  GameEventBus::OnOpenNewPetSlot.Add(this, &UIPetPreviewManager::OnOpenNewPetSlot);
}

// Sets the platform from the current state, without waiting for an event.
void UIPetPreviewManager::Start() { OnOpenNewPetSlot(); }

void UIPetPreviewManager::OnDestroy() {
  GameEventBus::OnPetSlotChange.Remove(this, &UIPetPreviewManager::OnPetSlotChange);
  GameEventBus::OnOpenNewPetSlot.Remove(this, &UIPetPreviewManager::OnOpenNewPetSlot);
}

void UIPetPreviewManager::OnOpenNewPetSlot() {
  if (platformSlot2) platformSlot2->SetActive(DataManager::IsOfferPetSlotOnCooldown());
}

void UIPetPreviewManager::ShowLight(bool show) {
  if (petLight) petLight->SetActive(show);
}

eng::Transform* UIPetPreviewManager::Container(std::int32_t slot) const {
  // With two containers the valid slots are 0 and 1; others give null, which callers treat as
  // nothing to show.
  if (slot < 0 || slot >= static_cast<std::int32_t>(previewContainers.size())) return nullptr;
  return previewContainers[static_cast<std::size_t>(slot)].Get();
}

void UIPetPreviewManager::ShowPetPreview(std::int32_t petId, std::int32_t slot) {
  // Light and platform are refreshed even if the model turns out to be unchanged, because the hero
  // preview may have turned the light off.
  ShowLight(true);
  OnOpenNewPetSlot();
  if (slot < 0 || !Container(slot)) return;
  auto shown = petIdBySlot.find(slot);
  // The same pet in the same slot keeps its model instead of being respawned.
  if (shown != petIdBySlot.end() && shown->second == petId) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  const PetConfigSO* pets = holder && holder->PetConfigSO ? holder->PetConfigSO.get() : nullptr;
  if (!pets) return;
  const PetData* pet = petId > 0 ? pets->GetPetDataById(petId) : nullptr;
  // Runs for an id of 0 or an unknown pet too, which is how a slot is emptied. A missing config
  // has returned earlier and leaves the old model standing.
  ClearPreview(slot);
  if (pet && pet->Prefab.IsSet()) SpawnPreview(pet->ShopPrefab, slot, petId);
}

void UIPetPreviewManager::SpawnPreview(const AssetAddress& shopTemplate, std::int32_t slot, std::int32_t petId) {
  eng::Transform* container = Container(slot);
  if (!shopTemplate.IsSet() || !container) return;
  TemplateLibrary* library = TemplateLibrary::Instance();
  PoolManager* pool = PoolManager::Instance();
  eng::GameObject* source = library ? library->GetObject(shopTemplate.Address) : nullptr;
  eng::GameObject* spawned = source && pool ? pool->Get(source) : nullptr;
  if (!spawned) return;
  eng::Transform* t = spawned->transform();
  // A pooled object may still carry the placement of its last use, so its local transform is reset
  // under the new parent.
  t->SetParent(container, false);
  t->SetLocalPosition({0.f, 0.f, 0.f});
  t->SetLocalRotation(eng::kIdentityRotation);
  t->SetLocalScale({1.f, 1.f, 1.f});
  spawned->SetActive(true);
  // Recorded only after a successful spawn, so a failed one is tried again on the next call.
  previewsBySlot[slot] = spawned;
  petIdBySlot[slot] = petId;
}

void UIPetPreviewManager::ClearPreview(std::int32_t slot) {
  auto it = previewsBySlot.find(slot);
  if (it != previewsBySlot.end()) {
    // The model is deactivated, not destroyed, so that it can be reused.
    if (eng::GameObject* p = it->second.Get()) p->SetActive(false);
    previewsBySlot.erase(it);
  }
  petIdBySlot.erase(slot);
}

void UIPetPreviewManager::ClearAll() {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(previewContainers.size()); ++i) ClearPreview(i);
}

eng::GameObject* UIPetPreviewManager::PreviewIn(std::int32_t slot) const {
  auto it = previewsBySlot.find(slot);
  return it == previewsBySlot.end() ? nullptr : it->second.Get();
}

/*
 * Builds the pet grid as two groups, owned and still to unlock, each with its own card pool and
 * parent. InitData can run again and again: it splits the pets anew, refills both groups from the
 * pools and hides a group that has no entries. owned_ and locked_ list the cards handed out in the
 * latest fill.
 */
#include "ui/screens/heroes/UIPetCardManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/heroes/PetPanelRules.h"
#include "ui/screens/heroes/PetUtils.h"

void UIPetCardManager::Fields(eng::FieldTable<UIPetCardManager>& t) {
  ENG_FIELD_LIST(t, petCardTemplate, parentOwned, parentToUnlock, titleToUnlock);
}

void UIPetCardManager::Awake() {
  GameEventBus::OnPetSlotChange.Add(this, &UIPetCardManager::OnPetSlotChange);
  subscribed_ = true;
}

void UIPetCardManager::OnDestroy() {
  if (subscribed_) GameEventBus::OnPetSlotChange.Remove(this, &UIPetCardManager::OnPetSlotChange);
  subscribed_ = false;
  if (ownedCardPool) ownedCardPool->Dispose();
  if (lockedCardPool) lockedCardPool->Dispose();
  owned_.clear();
  locked_.clear();
}

// Leaves out references whose card no longer exists and keeps the order of the rest.
std::vector<UIPetCard*> UIPetCardManager::Live(const std::vector<eng::Ref<UIPetCard>>& cards) {
  std::vector<UIPetCard*> out;
  for (const auto& c : cards)
    if (UIPetCard* card = c.Get()) out.push_back(card);
  return out;
}

void UIPetCardManager::InitData() {
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  // Checked before anything changes, so a missing table, template or parent leaves the present
  // grid untouched.
  if (!table || !petCardTemplate || !parentOwned || !parentToUnlock) return;
  if (!ownedCardPool) ownedCardPool = std::make_unique<MonoPool<UIPetCard>>(petCardTemplate.Get(), parentOwned.Get());
  if (!lockedCardPool)
    lockedCardPool = std::make_unique<MonoPool<UIPetCard>>(petCardTemplate.Get(), parentToUnlock.Get());
  std::vector<PetGridEntry> owned, locked;
  PetPanelRules::SplitGrid(*table, owned, locked);
  auto fill = [](MonoPool<UIPetCard>& pool, const std::vector<PetGridEntry>& entries,
                 std::vector<eng::Ref<UIPetCard>>& out) {
    out.clear();
    pool.BeginSetup();
    for (const PetGridEntry& e : entries) {
      UIPetCard* card = pool.Get();
      // A card the pool cannot supply is skipped, so the list may end up shorter than the entries.
      if (!card) continue;
      // Named after its pet, so scripts and tests find a card by path.
      card->gameObject()->SetName("Pet" + std::to_string(e.pet->ID));
      // Moving each card to the end in turn makes the sibling order follow the entries, whichever
      // order the pool returns cards in: pets 4, 1, 7 appear as 4, 1, 7.
      card->transform()->SetAsLastSibling();
      card->Init(*e.pet, e.record);
      out.emplace_back(card);
    }
    pool.EndSetup();
  };
  fill(*ownedCardPool, owned, owned_);
  fill(*lockedCardPool, locked, locked_);
  parentOwned->gameObject()->SetActive(!owned.empty());
  parentToUnlock->gameObject()->SetActive(!locked.empty());
  if (titleToUnlock) titleToUnlock->SetActive(!locked.empty());
}

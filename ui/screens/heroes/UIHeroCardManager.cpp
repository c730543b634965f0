/*
 * Builds the hero list with cards drawn from a pool and keeps those in use in activeCards, which
 * the refresh and lookup methods walk. SpawnAllHeroCards decides which heroes appear and in what
 * order, while the refresh methods only fill existing cards again.
 */
#include "ui/screens/heroes/UIHeroCardManager.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/heroes/HeroShopRules.h"

void UIHeroCardManager::Fields(eng::FieldTable<UIHeroCardManager>& t) {
  ENG_FIELD_LIST(t, heroCardTemplate, cardContainer, comingSoonTemplate);
}

void UIHeroCardManager::OnDestroy() {
  if (cardPool) cardPool->Dispose();
  activeCards.clear();
}

void UIHeroCardManager::SpawnAllHeroCards() {
  const AllHeroesDataSO* heroes = HeroShopRules::Heroes();
  if (!heroes || heroes->AllHeroes.empty()) return;
  if (!cardPool) {
    if (!heroCardTemplate) return;
    eng::Transform* parent = cardContainer ? cardContainer.Get() : transform();
    cardPool = std::make_unique<MonoPool<UIHeroCard>>(heroCardTemplate.Get(), parent);
  }
  cardPool->BeginSetup();
  activeCards.clear();
  for (const HeroBasicInfo& hero : heroes->AllHeroes) {
    if (hero.ID == 0) continue;
    // A hero that is no longer in the shop keeps its card as long as the player owns it.
    if (!DataManager::HasHero(hero.ID) && !HeroShopRules::InShop(hero.ID)) continue;
    UIHeroCard* card = cardPool->Get(true);
    if (!card) continue;
    // Named after its hero, so scripts and tests find a card by path.
    card->gameObject()->SetName("Hero" + std::to_string(hero.ID));
    card->SetupData(hero.ID);
    // This moves the card only on screen; activeCards keeps the catalogue's order, so an index
    // there is not a screen position.
    if (hero.ID == DataManager::HeroDefaultId) card->transform()->SetAsFirstSibling();
    activeCards.emplace_back(card);
  }
  cardPool->EndSetup();
  // Done after the loop, since a card created later under the same parent would land behind the
  // placeholder.
  if (comingSoonTemplate) comingSoonTemplate->transform()->SetAsLastSibling();
  if (auto* rect = dynamic_cast<eng::RectTransform*>(transform())) {
    const eng::Vector2 at = rect->anchoredPosition();
    // Puts the list back to its vertical start and keeps x: (12, 340) becomes (12, 0).
    rect->SetAnchoredPosition({at.x, 0.f});
  }
}

void UIHeroCardManager::RefreshAllCards() {
  for (auto& c : activeCards)
    if (UIHeroCard* card = c.Get()) card->SetupData(card->GetHeroId());
}

void UIHeroCardManager::RefreshCard(std::int32_t heroId) {
  if (UIHeroCard* card = GetCardByHeroId(heroId)) card->SetupData(heroId);
}

std::vector<UIHeroCard*> UIHeroCardManager::GetActiveCards() const {
  std::vector<UIHeroCard*> out;
  for (auto& c : activeCards)
    if (UIHeroCard* card = c.Get()) out.push_back(card);
  return out;
}

UIHeroCard* UIHeroCardManager::GetCardByHeroId(std::int32_t heroId) const {
  for (auto& c : activeCards)
    if (UIHeroCard* card = c.Get(); card && card->GetHeroId() == heroId) return card;
  return nullptr;
}

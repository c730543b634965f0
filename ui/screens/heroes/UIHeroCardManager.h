#pragma once
// The squad screen's list of hero cards, rebuilt from the hero catalogue on every opening:
// the default hero first, the coming-soon placeholder last, cards reused through a pool.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoPool.h"
#include "ui/screens/heroes/UIHeroCard.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class UIHeroCardManager : public eng::Component {
 public:
  eng::Ref<UIHeroCard> heroCardTemplate;
  // The cards' parent; this object's own transform when empty.
  eng::Ref<eng::Transform> cardContainer;
  eng::Ref<eng::GameObject> comingSoonTemplate;

  static void Fields(eng::FieldTable<UIHeroCardManager>& t);
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SpawnAllHeroCards();
  void RefreshAllCards();
  void RefreshCard(std::int32_t heroId);

  std::vector<UIHeroCard*> GetActiveCards() const;
  UIHeroCard* GetCardByHeroId(std::int32_t heroId) const;
  int GetActiveCardCount() const { return static_cast<int>(activeCards.size()); }
  // Every card the pool made, live or parked.
  int PooledCardCount() const { return cardPool ? static_cast<int>(cardPool->Holder().size()) : 0; }

 private:
  std::unique_ptr<MonoPool<UIHeroCard>> cardPool;
  std::vector<eng::Ref<UIHeroCard>> activeCards;
};

#pragma once
// The pet panel's card grid: owned pets first (highest quality first), then the pets still
// to unlock under their own title; rebuilt on every slot change, cards reused through pools.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoPool.h"
#include "ui/screens/heroes/UIPetCard.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class UIPetCardManager : public eng::Component {
 public:
  eng::Ref<UIPetCard> petCardTemplate;
  eng::Ref<eng::Transform> parentOwned;
  eng::Ref<eng::Transform> parentToUnlock;
  eng::Ref<eng::GameObject> titleToUnlock;

  static void Fields(eng::FieldTable<UIPetCardManager>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void InitData();

  // The live cards of each group, in screen order.
  std::vector<UIPetCard*> OwnedCards() const { return Live(owned_); }
  std::vector<UIPetCard*> LockedCards() const { return Live(locked_); }

 private:
  void OnPetSlotChange(std::int32_t, std::int32_t) { InitData(); }
  static std::vector<UIPetCard*> Live(const std::vector<eng::Ref<UIPetCard>>& cards);

  std::unique_ptr<MonoPool<UIPetCard>> ownedCardPool;
  std::unique_ptr<MonoPool<UIPetCard>> lockedCardPool;
  std::vector<eng::Ref<UIPetCard>> owned_, locked_;
  bool subscribed_ = false;
};

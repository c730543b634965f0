/*
 * Decides whether a pack offer still has something left to buy. Initialize turns categories into
 * product ids once, and HasUnpurchasedPacks compares those ids with the purchases on each call.
 */
#include "data/config/IAPPackRequirement.h"

#include <algorithm>

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"

namespace {
// A category without a product is skipped, so the result can be shorter than the input.
std::vector<std::string> ProductIds(const std::vector<IAPCategory>& categories) {
  std::vector<std::string> ids;
  for (IAPCategory c : categories)
    if (const IAPProduct* p = GameEventBus::GetIAPProductByCategory.Ask(c)) ids.push_back(p->ProductID);
  return ids;
}
}  // namespace

void IAPPackRequirement::Initialize() {
  if (_isInitialized) return;
  _cachedProductIds = ProductIds(requiredCategories);
  _cachedSiblingProductIds.clear();
  for (const SiblingPackGroup& g : siblingGroups) {
    auto ids = ProductIds(g.categories);
    if (!ids.empty()) _cachedSiblingProductIds.push_back(std::move(ids));
  }
  _isInitialized = true;
}

bool IAPPackRequirement::HasUnpurchasedPacks() const {
  // Until Initialize has run, the answer is no.
  if (!_isInitialized) return false;
  // With no product resolved there is nothing to have bought, so the requirement holds.
  if (_cachedProductIds.empty()) return true;
  std::vector<std::string> left = DataManager::PackNotPurchased(_cachedProductIds);
  const auto& bought = DataManager::ProductIDPurchased();
  for (const auto& group : _cachedSiblingProductIds) {
    const bool settled = std::any_of(group.begin(), group.end(), [&](const std::string& id) { return bought.count(id) > 0; });
    if (!settled) continue;
    // One purchase settles its whole group: with siblings A and B, buying A also removes B from
    // what is left.
    std::erase_if(left, [&](const std::string& id) { return std::find(group.begin(), group.end(), id) != group.end(); });
  }
  return !left.empty();
}

// ---------------------------------------------------------------- field tables

void SiblingPackGroup::Fields(eng::FieldTable<SiblingPackGroup>& t) {
  ENG_FIELD_LIST(t, categories);
}

void IAPPackRequirement::Fields(eng::FieldTable<IAPPackRequirement>& t) {
  ENG_FIELD_LIST(t, requiredCategories, siblingGroups);
}

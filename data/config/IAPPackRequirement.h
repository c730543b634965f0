#pragma once
// Whether packs are still for sale: the packs a screen asks about, where buying one member of
// a sibling group settles the whole group.
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"

struct SiblingPackGroup {
  std::vector<IAPCategory> categories;
  static void Fields(eng::FieldTable<SiblingPackGroup>& t);
};

struct IAPPackRequirement {
  std::vector<IAPCategory> requiredCategories;
  std::vector<SiblingPackGroup> siblingGroups;
  static void Fields(eng::FieldTable<IAPPackRequirement>& t);

  // Resolves the categories to store ids through the purchase service (categories without a
  // product are skipped); does nothing the second time.
  void Initialize();
  bool HasRequirements() const { return !requiredCategories.empty(); }
  // False before Initialize; true when no required category has a product.
  bool HasUnpurchasedPacks() const;
  std::vector<std::string> GetRequiredProductIds() const { return _cachedProductIds; }

 private:
  std::vector<std::string> _cachedProductIds;
  std::vector<std::vector<std::string>> _cachedSiblingProductIds;
  bool _isInitialized = false;
};

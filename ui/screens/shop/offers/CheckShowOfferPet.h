#pragma once
// The main menu's automatic event that offers the pet pack once, for good, while the pet
// feature is open and the player has not bought every product it stands for.
#include <string>
#include <unordered_set>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "ui/framework/UIEventBase.h"

class CheckShowOfferPet : public UIEventBase {
 public:
  IAPCategory iapCategory = IAPCategory::None;
  std::vector<IAPCategory> iapCategoryRequiredExtend;
  std::unordered_set<std::string> ProductIDRequired;
  const IAPProduct* ProductInfo = nullptr;

  static void Fields(eng::FieldTable<CheckShowOfferPet>& t);
  void Start() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;

  // "CheckShowOfferPet_" and the category's enumerator name.
  std::string Key() const;

 private:
  void ResolveProducts();
  bool resolved_ = false;
};

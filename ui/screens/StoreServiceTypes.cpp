#include "ui/screens/StoreServiceTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/passes/GrowthFundManager.h"

void StoreServiceTypes::Register() {
  eng::RegisterComponent<PurchaseManager>("PurchaseManager");
  eng::RegisterComponent<GrowthFundManager>("GrowthFundManager");
}

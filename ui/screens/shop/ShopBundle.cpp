/*
 * Three shop parts that follow which packs are still for sale. The bundle card hides once all its
 * sibling packs are bought, and the section title with its separator shows only while one of its
 * packs is unbought. The lock overlay depends on a function's unlock state instead. All three
 * check again whenever the shop opens, and the card and title also react to purchases.
 */
#include "ui/screens/shop/ShopBundle.h"

#include "data/config/ConfigHolder.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/UIShopLayer.h"

// ---------------------------------------------------------------- bundle card

void ShopBundlePack::Fields(eng::FieldTable<ShopBundlePack>& t) {
  t.Base<ProductBundleBase>();
  ENG_FIELD_LIST(t, rewardAmountTxts, siblingRequirement);
}

void ShopBundlePack::InitData() {
  // Comes first because the requirement is queried further down, both for the subscription and for
  // the sibling check.
  siblingRequirement.Initialize();
  ProductBundleBase::InitData();
  if (siblingRequirement.HasRequirements())
    GameEventBus::OnPurchaseSuccess.Add(this, &ShopBundlePack::OnPurchaseSuccessCheckSibling);
  // Must follow the base InitData, which activates a card that is not owned and would undo an
  // earlier hide.
  CheckSiblingLogic();
}

void ShopBundlePack::CheckSiblingLogic() {
  // A card without sibling requirements is never hidden here; only the base class's rules apply to
  // it.
  if (siblingRequirement.HasRequirements() && !siblingRequirement.HasUnpurchasedPacks()) HideAndWithdraw();
}

void ShopBundlePack::OnShopInit() {
  ProductBundleBase::OnShopInit();
  CheckSiblingLogic();
}

void ShopBundlePack::OnPurchaseSuccessCheckSibling(const IAPProduct*) { CheckSiblingLogic(); }

void ShopBundlePack::OnDestroy() {
  ProductBundleBase::OnDestroy();
  // Mirrors the condition in InitData, so only a card that subscribed unsubscribes.
  if (siblingRequirement.HasRequirements())
    GameEventBus::OnPurchaseSuccess.Remove(this, &ShopBundlePack::OnPurchaseSuccessCheckSibling);
}

void ShopBundlePack::SetupData() {
  ProductBundleBase::SetupData();
  // Labels and rewards are paired by index, so their counts must match exactly. With 3 labels and
  // 2 rewards, none is written and the labels keep their scene text.
  if (!ProductInfo || rewardAmountTxts.empty() || rewardAmountTxts.size() != ProductInfo->Rewards.size()) return;
  for (std::size_t i = 0; i < rewardAmountTxts.size(); ++i)
    if (eng::Text* t = rewardAmountTxts[i].Get())
      t->SetText(eng::TextFormat::Composite("{0:N0}", {ProductInfo->Rewards[i].Quantity}));
}

// ---------------------------------------------------------------- section title

void ShopBundleTitle::Fields(eng::FieldTable<ShopBundleTitle>& t) {
  ENG_FIELD_LIST(t, packRequirement, seperator);
}

void ShopBundleTitle::Awake() {
  packRequirement.Initialize();
  // Awake only registers; the title's visibility is first decided when the shop opens or a
  // required product is granted.
  UIShopLayer::OnShowLayerAsync.Register(this, &ShopBundleTitle::OnShopInit);
  if (PurchaseManager* pm = PurchaseManager::Existing())
    for (const std::string& id : packRequirement.GetRequiredProductIds())
      pm->RegisterActionRewardIAPComplete(id, this, &ShopBundleTitle::OnShopInit);
}

void ShopBundleTitle::OnDestroy() {
  UIShopLayer::OnShowLayerAsync.UnRegister(this, &ShopBundleTitle::OnShopInit);
  // Walks the same IDs as Awake, so each grant registration is withdrawn before the title is gone.
  if (PurchaseManager* pm = PurchaseManager::Existing())
    for (const std::string& id : packRequirement.GetRequiredProductIds())
      pm->UnRegisterActionRewardIAPComplete(id, this, &ShopBundleTitle::OnShopInit);
}

void ShopBundleTitle::OnShopInit() {
  const bool show = packRequirement.HasUnpurchasedPacks();
  // Hiding does not end the registrations, so a later call can still switch the title on or off.
  gameObject()->SetActive(show);
  if (seperator) seperator->SetActive(show);
}

// ---------------------------------------------------------------- lock overlay

void ShopBundleLockItem::Fields(eng::FieldTable<ShopBundleLockItem>& t) {
  ENG_FIELD_LIST(t, functionLock, TxtLock);
}

void ShopBundleLockItem::Start() {
  // Checked once right away, as the shop may already be open when the overlay starts.
  CheckShowButton();
  UIShopLayer::OnShowLayerAsync.Register(this, &ShopBundleLockItem::CheckShowButton);
}

void ShopBundleLockItem::OnDestroy() {
  UIShopLayer::OnShowLayerAsync.UnRegister(this, &ShopBundleLockItem::CheckShowButton);
}

void ShopBundleLockItem::CheckShowButton() {
  const ConfigHolder* holder = ConfigHolder::Instance();
  const LockFunctionData* entry = holder ? holder->GetLockFunctionData(functionLock) : nullptr;
  if (TxtLock) {
    // A function without a lock entry falls back to era 0, and without a config holder the era
    // name stays empty.
    const std::string era = holder ? TextUtility::GetI2(holder->GetEraName(1, entry ? entry->EraUnlock : 0)) : std::string();
    TxtLock->SetText(TextUtility::GetI2Format("pack_unlock_until_era", {era}));
  }
  // Shown only while the function is still locked. Without a config holder the overlay is hidden,
  // and after an unlock it disappears at the next shop opening.
  gameObject()->SetActive(holder != nullptr && !holder->IsUnlockFunction(functionLock));
}

/*
 * Ties the component classes of the currency bar, the reward flights and the reward popup to
 * string names, and two of their methods to names that a scene can bind. Register runs the whole
 * set and begins with the config asset type, which can also be registered on its own.
 */
#include "ui/screens/currency/CurrencyTypes.h"

#include "data/config/ConfigAssetRegistry.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "ui/screens/currency/FlyAnimator.h"
#include "ui/screens/currency/GainGemStartLevelAnim.h"
#include "ui/screens/currency/GainGoldEffector.h"
#include "ui/screens/currency/HeartFlyAnimator.h"
#include "ui/screens/currency/MoneyFlyAnimator.h"
#include "ui/screens/currency/RewardEffectManager.h"
#include "ui/screens/currency/RewardFlyManager.h"
#include "ui/screens/currency/RewardFlyTarget.h"
#include "ui/screens/currency/TicketConfigSO.h"
#include "ui/screens/currency/UICurrencyLayer.h"
#include "ui/screens/currency/UIPopupRewardLayer.h"
#include "ui/screens/currency/UIRewardItem.h"

// Register already calls this, so only code that wants the asset type without the components needs
// to call it directly.
void CurrencyTypes::RegisterConfigAssets() { ConfigAssetRegistry::Register<TicketConfigSO>(); }

void CurrencyTypes::Register() {
  RegisterConfigAssets();
  // The name is a literal given apart from the type, so renaming a class leaves its registered
  // name as it was until the string is edited too.
  eng::RegisterComponent<UICurrencyLayer>("UICurrencyLayer");
  eng::RegisterComponent<UIPopupRewardLayer>("UIPopupRewardLayer");
  eng::RegisterComponent<UIRewardItem>("UIRewardItem");
  eng::RegisterComponent<RewardFlyManager>("RewardFlyManager");
  eng::RegisterComponent<RewardFlyTarget>("RewardFlyTarget");
  eng::RegisterComponent<RewardEffectManager>("RewardEffectManager");
  eng::RegisterComponent<MoneyFlyAnimator>("MoneyFlyAnimator");
  eng::RegisterComponent<HeartFlyAnimator>("HeartFlyAnimator");
  eng::RegisterComponent<FlyAnimator>("FlyAnimator");
  eng::RegisterComponent<GainGoldEffector>("GainGoldEffector");
  eng::RegisterComponent<GainGemStartLevelAnim>("GainGemStartLevelAnim");
  // Scene bindings: the popup's close and the counter's shake.
  eng::RegisterMethod<UIPopupRewardLayer>("CloseLayer", &UIPopupRewardLayer::CloseLayer);
  // PlayAnim does not start the shake, so a scene event reaches it through this name.
  eng::RegisterMethod<GainGoldEffector>("ShakeIcon", &GainGoldEffector::ShakeIcon);
}

/*
 * Shows the hero picked last and carries out its purchase, ad counting and upgrade.
 * DisplayHeroInfo is the centre: a card click, a purchase event and each completed purchase or
 * upgrade lead to it, and it chooses between the lock caption, the purchase block, the ads button
 * and the upgrade block. The action methods check the conditions again, change the player's data
 * through DataManager, raise events for the cards and other listeners, and then redisplay.
 * currentHeroId links display and actions, and HeroScreenState holds the tutorial flag that makes
 * an upgrade free.
 */
#include "ui/screens/heroes/UIHeroInfoDisplay.h"

#include <algorithm>
#include <cctype>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "services/UserBehaviorTracker.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BaseAdManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"
#include "ui/screens/heroes/HeroScreenState.h"
#include "ui/screens/heroes/HeroShopRules.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.Get()) g->SetActive(on);
}
template <typename C>
void ShowOf(const eng::Ref<C>& c, bool on) {
  if (C* x = c.Get()) x->gameObject()->SetActive(on);
}
void Stop(const eng::Ref<NotifyScaleAnim>& anim) {
  if (NotifyScaleAnim* a = anim.Get()) a->StopScaleAnim();
}
// Switches only the animation; unlike the card's helper of the same name it raises no start or end
// event.
void Pulse(const eng::Ref<NotifyScaleAnim>& anim, bool on) {
  NotifyScaleAnim* a = anim.Get();
  if (!a) return;
  if (on)
    a->StartScaleAnim();
  else
    a->StopScaleAnim();
}
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* x = t.Get()) x->SetText(s);
}
// Fills just the first placeholder: "Reach {0}" with "Rome" gives "Reach Rome". Text without one
// comes back unchanged.
std::string ReplaceFirst(std::string text, const std::string& value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}
std::string Lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of a non-ASCII name can be as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
std::int32_t Gems() {
  // Missing player data or a missing currency block counts as 0 gems.
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->Gem : 0;
}
int OwnedHeroCount() {
  const auto& p = DataManager::PlayerData;
  return p && p->OwnedHeroList ? static_cast<int>(p->OwnedHeroList->size()) : 0;
}
void OpenRefill() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillGemLayer();
}

}  // namespace

eng::Ref<eng::RectTransform> UIHeroInfoDisplay::UpgradeButtonRect() { return HeroScreenState::Get().UpgradeButtonRect; }
bool UIHeroInfoDisplay::InitSuccess() { return HeroScreenState::Get().InitSuccess; }

void UIHeroInfoDisplay::Fields(eng::FieldTable<UIHeroInfoDisplay>& t) {
  ENG_FIELD_LIST(t, heroNameText, heroBackground, currentLevelText, heroAmountText, skillIcon, skillNameText,
                 skillDescriptionText, dameText, dmgTextParticle, purchaseInfoContainer, purchasePriceText, purchaseButton,
                 purchaseButtonDim, purchaseNotifyScaleAnim, purchaseAdsButton, purchaseAdsText,
                 purchaseAdsNotifyScaleAnim, upgradeInfoContainer, upgradePriceText, upgradeButton, upgradeButtonDim,
                 upgradeNotifyScaleAnim, lockButton, lockButtonText, skillInfoContainer);
}

void UIHeroInfoDisplay::Awake() { Subscribe(); }

// The screen fills the display while it may still be inactive (before its Awake); whichever
// comes first subscribes.
void UIHeroInfoDisplay::Subscribe() {
  if (subscribed_) return;
  HeroScreenState& state = HeroScreenState::Get();
  // Publishes the button's rectangle in the shared screen state, where code without a reference to
  // this display can reach it. The cast gives null if the transform is not a RectTransform.
  if (upgradeButton) state.UpgradeButtonRect = dynamic_cast<eng::RectTransform*>(upgradeButton->transform());
  state.InitSuccess = true;
  if (purchaseButton) purchaseHandle_ = purchaseButton->onClick.AddListener(this, [this] { OnPurchaseButtonClicked(); });
  if (purchaseAdsButton) adsHandle_ = purchaseAdsButton->onClick.AddListener(this, [this] { OnPurchaseAdsButtonClicked(); });
  if (upgradeButton) upgradeHandle_ = upgradeButton->onClick.AddListener(this, [this] { OnUpgradeButtonClicked(); });
  GameEventBus::OnHeroCardClicked.Add(this, &UIHeroInfoDisplay::DisplayHeroInfo);
  GameEventBus::OnHeroPurchased.Add(this, &UIHeroInfoDisplay::RefreshUIWhenPurchased);
  GameEventBus::OnTrophyChange.Add(this, &UIHeroInfoDisplay::OnTrophyChange);
  subscribed_ = true;
}

void UIHeroInfoDisplay::OnDestroy() {
  if (!subscribed_) return;
  if (purchaseButton) purchaseButton->onClick.RemoveListener(purchaseHandle_);
  if (purchaseAdsButton) purchaseAdsButton->onClick.RemoveListener(adsHandle_);
  if (upgradeButton) upgradeButton->onClick.RemoveListener(upgradeHandle_);
  GameEventBus::OnHeroCardClicked.Remove(this, &UIHeroInfoDisplay::DisplayHeroInfo);
  GameEventBus::OnHeroPurchased.Remove(this, &UIHeroInfoDisplay::RefreshUIWhenPurchased);
  GameEventBus::OnTrophyChange.Remove(this, &UIHeroInfoDisplay::OnTrophyChange);
  CancelDamagePop();
  subscribed_ = false;
}

// ---------------------------------------------------------------- display

void UIHeroInfoDisplay::DisplayHeroInfo(std::int32_t heroId) {
  Subscribe();
  // Forgets the damage of the previous hero. Without this, going from a hero with 40 damage to one
  // with 55 would play the pop meant for an upgrade; a refresh of the same hero keeps the value.
  if (heroId != currentHeroId) lastDamage = -1;
  currentHeroId = heroId;
  const HeroBasicInfo* hero = HeroShopRules::Hero(heroId);
  if (!hero) return;

  // All three stop first because the branches below touch only the pulse of the block they show,
  // and one left from the previous hero would run on.
  Stop(purchaseNotifyScaleAnim);
  Stop(purchaseAdsNotifyScaleAnim);
  Stop(upgradeNotifyScaleAnim);
  SetText(heroNameText, TextUtility::GetI2(hero->NameText));
  std::shared_ptr<eng::Sprite> backdrop =
      hero->ShopBackground.IsSet() ? eng::SpriteLibrary::Instance().Find(hero->ShopBackground.Address) : nullptr;
  if (eng::Image* bg = heroBackground.Get()) {
    bg->SetSprite(backdrop);
    bg->SetEnabled(backdrop != nullptr);
  }
  // Raised even without a backdrop, so listeners must accept null. They get a plain pointer that
  // gives them no ownership.
  GameEventBus::ChangeHeroShopBackGround.Invoke(backdrop.get());

  const bool reached = HeroShopRules::IsEraReached(*hero);
  const bool owned = DataManager::HasHero(heroId);
  const std::int32_t level = HeroShopRules::CurrentLevel(heroId);
  // Owning the hero makes up for a missing required hero but not for an era that is not reached;
  // in that case even an owned hero shows the lock caption.
  if (reached && (owned || HeroShopRules::RequiredHeroOwned(*hero))) {
    ShowOf(lockButton, false);
    if (owned) {
      Show(purchaseInfoContainer, false);
      ShowOf(purchaseAdsButton, false);
      ShowUpgradeBlock(heroId, level);
    } else {
      Show(upgradeInfoContainer, false);
      // When the ad offer applies it replaces the price: the purchase block is hidden and just the
      // ads button shows.
      if (CheckShowUnlockHeroWithAds::HasShown() && hero->Price.Ads > 0) {
        Show(purchaseInfoContainer, false);
        ShowAdsButton(*hero);
      } else {
        ShowOf(purchaseAdsButton, false);
        ShowPurchaseBlock(*hero);
      }
    }
  } else {
    ShowOf(lockButton, true);
    Show(purchaseInfoContainer, false);
    Show(upgradeInfoContainer, false);
    ShowOf(purchaseAdsButton, false);
    // Being here with the era reached means the required hero is missing, so the caption names it.
    // If both conditions fail, the era is the one named.
    if (reached) {
      const HeroBasicInfo* required = HeroShopRules::Hero(hero->HeroRequireId);
      SetText(lockButtonText, ReplaceFirst(TextUtility::GetI2("ui_hero_unlock_hero"),
                                           required ? TextUtility::GetI2(required->NameText) : std::string()));
    } else {
      ConfigHolder* holder = ConfigHolder::Instance();
      const std::string era = holder ? holder->GetEraName(hero->TimeLineUnlock, hero->EraUnlock) : std::string();
      SetText(lockButtonText, ReplaceFirst(TextUtility::GetI2("pack_unlock_until_era"), TextUtility::GetI2(era)));
    }
  }

  // The shipped term carries its own place for the number ("Level {0}"); a bare caption is
  // followed by it.
  const std::string caption = TextUtility::GetI2("ui_ingame_level");
  // At level 5 the term "Level {0}" and the bare caption "Level" both end up as "Level 5".
  SetText(currentLevelText, caption.find("{0}") != std::string::npos
                                ? TextUtility::GetI2Format("ui_ingame_level", {level})
                                : eng::TextFormat::Composite("{0} {1}", {caption, level}));
  ConfigHolder* holder = ConfigHolder::Instance();
  // The owned count reads 0 until the hero shop is unlocked, whatever the player's list holds.
  const int ownedCount = holder && holder->IsHeroShopUnlocked() ? OwnedHeroCount() : 0;
  const AllHeroesDataSO* heroes = HeroShopRules::Heroes();
  SetText(heroAmountText, eng::TextFormat::Composite("{0}/{1}", {ownedCount, heroes->GetHeroCount() + 1}));

  const auto skills = holder ? holder->GetHeroSkillData() : nullptr;
  const SkillInfo* skill = skills ? skills->GetSkillById(hero->SkillID) : nullptr;
  // Hiding the whole container for a hero without a skill also hides the texts and icon left from
  // the previous hero, which are not cleared.
  Show(skillInfoContainer, skill != nullptr);
  if (skill) {
    if (eng::Image* icon = skillIcon.Get()) {
      const bool found = skill->Icon.IsSet() && icon->SetSprite(skill->Icon.Address);
      icon->SetEnabled(found);
    }
    SetText(skillNameText, TextUtility::GetI2(skill->Name));
    SetText(skillDescriptionText, TextUtility::GetI2(skill->Description));
  }
  ShowDamage(heroId, level);
}

// Shows a single currency: gems come before cash and cash before trophies, so 100 gems with 50
// trophies reads as 100 gems. A price with none of them at 1 or more shows the "Free" term.
void UIHeroInfoDisplay::ShowPurchaseBlock(const HeroBasicInfo& hero) {
  const Price& p = hero.Price;
  std::string text = TextUtility::GetI2("Free");
  if (p.Gem >= 1)
    text = "<sprite name=\"gem\"> " + HeroShopRules::Amount(p.Gem);
  else if (p.Cash >= 1)
    text = "<sprite name=\"cash\"> " + HeroShopRules::Amount(p.Cash);
  else if (p.Trophy >= 1)
    text = "<sprite name=\"trophy\"> " + HeroShopRules::Amount(p.Trophy);
  SetText(purchasePriceText, text);
  // The button is not dimmed when the price is out of reach, because a press then opens the refill
  // popup. Only the pulse tells the two cases apart.
  Show(purchaseButtonDim, false);
  Pulse(purchaseNotifyScaleAnim, HeroShopRules::IsAffordable(&p));
  Show(purchaseInfoContainer, true);
}

void UIHeroInfoDisplay::ShowAdsButton(const HeroBasicInfo& hero) {
  ShowOf(purchaseAdsButton, true);
  SetText(purchaseAdsText, HeroShopRules::AdsCounterText(hero.ID, hero.Price.Ads));
  // Pulses while ads are left to watch: 2 of 3 pulses, 3 of 3 stops.
  Pulse(purchaseAdsNotifyScaleAnim, HeroShopRules::AdsWatched(hero.ID) < hero.Price.Ads);
}

// Ends in one of three states: the maximum caption with a dead, dimmed button, a hidden block when
// the next level has no record, or the price of the next level.
void UIHeroInfoDisplay::ShowUpgradeBlock(std::int32_t heroId, std::int32_t level) {
  const std::int32_t maxLevel = HeroShopRules::MaxLevel(heroId);
  // Also catches a level above the maximum, so no record past the end is looked up.
  if (level >= maxLevel) {
    SetText(upgradePriceText, TextUtility::GetI2("ui_maxlevel"));
    if (upgradeButton) upgradeButton->SetInteractable(false);
    Show(upgradeButtonDim, true);
    Stop(upgradeNotifyScaleAnim);
    Show(upgradeInfoContainer, true);
    return;
  }
  const auto next = HeroShopRules::UpgradeRecord(heroId, level + 1);
  if (!next) {
    Show(upgradeInfoContainer, false);
    Stop(upgradeNotifyScaleAnim);
    return;
  }
  const bool tutorial = HeroScreenState::Get().IsInTutorial;
  std::string text = TextUtility::GetI2("free");
  // In the tutorial the "free" term stays whatever the record asks, and the button below is
  // enabled without a look at the price, matching OnUpgradeButtonClicked, which then charges
  // nothing.
  if (!tutorial) {
    if (next->Price.Gem >= 1)
      text = "<sprite name=\"gem\"> " + HeroShopRules::Amount(next->Price.Gem);
    else if (next->Price.Trophy >= 1)
      text = "<sprite name=\"trophy\"> " + HeroShopRules::Amount(next->Price.Trophy);
  }
  SetText(upgradePriceText, text);
  SetUpgradeButton(tutorial || HeroShopRules::IsAffordable(&next->Price));
  Show(upgradeInfoContainer, true);
}

// Keeps the button, its dimming and its pulse in step for both ShowUpgradeBlock and
// OnTrophyChange. Unlike the purchase button, an upgrade out of reach cannot be pressed.
void UIHeroInfoDisplay::SetUpgradeButton(bool affordable) {
  if (upgradeButton) upgradeButton->SetInteractable(affordable);
  Show(upgradeButtonDim, !affordable);
  Pulse(upgradeNotifyScaleAnim, affordable);
}

// Without a hero list a fixed text is shown, and without a record for the level "N/A"; both leave
// lastDamage alone, so the next real value is still compared with the last one shown.
void UIHeroInfoDisplay::ShowDamage(std::int32_t heroId, std::int32_t level) {
  eng::Text* text = dameText.Get();
  if (!text) return;
  if (!HeroShopRules::HasCurrentHeroList()) {
    text->SetText("ATK: 1");
    return;
  }
  const auto record = HeroShopRules::UpgradeRecord(heroId, level);
  if (!record) {
    text->SetText("N/A");
    return;
  }
  const std::int32_t damage = record->StatOverride.Damage;
  text->SetText(eng::TextFormat::Composite("ATK: {0}", {damage}));
  // Pops only on a rise over a value already shown: from -1 to 40 nothing plays, from 40 to 55 it
  // does, and a refresh at 55 is quiet. The new value must be stored after this comparison.
  if (lastDamage > 0 && lastDamage < damage) PlayDamagePop();
  lastDamage = damage;
}

// Leaves the text at whatever scale the killed motion had reached; PlayDamagePop sets it back to 1
// before it starts again.
void UIHeroInfoDisplay::CancelDamagePop() {
  damageMotion.Kill();
  if (eng::ParticleSystem* p = dmgTextParticle.Get()) p->Stop();
}

void UIHeroInfoDisplay::PlayDamagePop() {
  CancelDamagePop();
  eng::Text* text = dameText.Get();
  if (!text) return;
  text->transform()->SetLocalScale({1.f, 1.f, 1.f});
  if (eng::ParticleSystem* p = dmgTextParticle.Get()) p->Play();
  // The motion runs over later frames, so it holds a Ref and looks the text up at each step
  // instead of keeping a plain pointer.
  eng::Ref<eng::Text> ref(text);
  auto scaleTo = [ref](float s) {
    if (eng::Text* t = ref.Get()) t->transform()->SetLocalScale({s, s, s});
  };
  // Grows from 1 to 1.3 in 0.2 seconds, and the completion below brings it back in 0.15, 0.35
  // seconds in all. OutBack runs a little past 1.3 before it settles.
  damageMotion = eng::Tween::FromTo<float>(this, 1.f, 1.3f, 0.2f, scaleTo).SetEase(eng::Ease::OutBack);
  eng::Ref<UIHeroInfoDisplay> self(this);
  damageMotion.OnComplete([self, scaleTo] {
    UIHeroInfoDisplay* d = self.Get();
    if (!d || !d->dameText) return;
    // Stored in the same member, so that CancelDamagePop can also kill the shrinking half.
    d->damageMotion = eng::Tween::FromTo<float>(d, 1.3f, 1.f, 0.15f, scaleTo).SetEase(eng::Ease::InOutQuad);
  });
}

// A purchase of a hero other than the one on display leaves the panel as it is.
void UIHeroInfoDisplay::RefreshUIWhenPurchased(std::int32_t heroId) {
  if (heroId == currentHeroId) DisplayHeroInfo(heroId);
}

// Updates only the upgrade button, since a new trophy balance changes neither the level nor the
// price text. At the maximum level, or without a next record, the button keeps the state it has.
void UIHeroInfoDisplay::OnTrophyChange() {
  const std::int32_t level = HeroShopRules::CurrentLevel(currentHeroId);
  if (level >= HeroShopRules::MaxLevel(currentHeroId)) return;
  const auto next = HeroShopRules::UpgradeRecord(currentHeroId, level + 1);
  if (!next) return;
  SetUpgradeButton(HeroScreenState::Get().IsInTutorial || HeroShopRules::IsAffordable(&next->Price));
}

// ---------------------------------------------------------------- actions

void UIHeroInfoDisplay::OnPurchaseButtonClicked() {
  const HeroBasicInfo* hero = HeroShopRules::Hero(currentHeroId);
  if (!hero) return;
  // The button stays pressable when the price is out of reach, so this check decides between
  // buying and the refill popup.
  if (!HeroShopRules::IsAffordable(&hero->Price)) {
    OpenRefill();
    return;
  }
  // The id is copied because the events raised below can run other code; from here on nothing
  // reads currentHeroId.
  const std::int32_t id = hero->ID;
  // A press that reaches an owned hero (a second tap before the panel turned) pays nothing.
  if (DataManager::HasHero(id)) return;
  const std::int32_t price = hero->Price.Gem;
  const std::string name = TextUtility::GetI2(hero->NameText);
  // The payment and the hero go to disk in one save.
  DataManager::ChangeGem(-price, true, false);
  DataManager::PurchaseHero(id, true);
  eng::Log::Info("hero shop: bought hero {} for {} gems", id, price);
  GameEventBus::OnHeroPurchased.Invoke(id);
  DisplayHeroInfo(id);
  // Read after the payment, so the earlier balance is rebuilt by adding the price: 70 left after
  // paying 30 is reported as 100 before and 70 after.
  const std::int32_t now = Gems();
  UserBehaviorTracker::SendSpendVirtualCurrency("Gem", price, "buy_hero_" + Lower(name), "", now + price, now);
}

void UIHeroInfoDisplay::OnPurchaseAdsButtonClicked() {
  const HeroBasicInfo* hero = HeroShopRules::Hero(currentHeroId);
  if (!hero) return;
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (!ads) return;
  // The ad ends later, when another hero may be on display; the copied id makes the reward count
  // for the hero it was started for.
  const std::int32_t id = hero->ID;
  eng::Ref<UIHeroInfoDisplay> self(this);
  ads->TryRequestShowRewardedVideo(
      "unlock_hero_" + std::to_string(id),
      [self, id] {
        // If the display is gone when the reward arrives, the ad is still counted and can still
        // unlock the hero; only the redraw is left out.
        if (UIHeroInfoDisplay* d = self.Get())
          d->OnRewardedAd(id);
        else
          UIHeroInfoDisplay::CountRewardedAd(id);
      },
      nullptr);
}

// Counts the ad first and then redraws, and only if that hero is still shown: the whole panel
// after an unlock, just the ads button after a step towards it.
void UIHeroInfoDisplay::OnRewardedAd(std::int32_t heroId) {
  const bool granted = CountRewardedAd(heroId);
  if (granted) {
    if (heroId == currentHeroId) DisplayHeroInfo(heroId);
    return;
  }
  if (heroId == currentHeroId) {
    if (const HeroBasicInfo* hero = HeroShopRules::Hero(heroId)) ShowAdsButton(*hero);
  }
}

// Returns true only when this ad unlocked the hero. It works on the player's data and the event
// bus and touches no widget, which lets the reward callback use it without a display.
bool UIHeroInfoDisplay::CountRewardedAd(std::int32_t heroId) {
  const HeroBasicInfo* hero = HeroShopRules::Hero(heroId);
  auto& p = DataManager::PlayerData;
  if (!hero || !p) return false;
  // The map is absent until first needed, and the insert below must have one to write into.
  if (!p->HeroAdsWatchedCount) p->HeroAdsWatchedCount.emplace();
  const std::int32_t watched = HeroShopRules::AdsWatched(heroId) + 1;
  p->HeroAdsWatchedCount->insert_or_assign(heroId, watched);
  // With a price of 3 ads, the first and second raise the progress event, save and return false;
  // the third goes on to the purchase.
  if (watched < hero->Price.Ads) {
    GameEventBus::OnHeroAdsProgressChanged.Invoke(heroId);
    DataManager::SavePlayerData().Forget();
    return false;
  }
  DataManager::PurchaseHero(heroId, true);
  GameEventBus::OnHeroPurchased.Invoke(heroId);
  return true;
}

void UIHeroInfoDisplay::OnUpgradeButtonClicked() {
  HeroScreenState& state = HeroScreenState::Get();
  // Kept in a local before the completion event, whose listeners could change the flag; the free
  // upgrade below must not depend on that.
  const bool tutorial = state.IsInTutorial;
  if (tutorial) GameEventBus::OnCompleteHeroTutorial.Invoke();
  const HeroBasicInfo* hero = HeroShopRules::Hero(currentHeroId);
  if (currentHeroId < 0) return;
  const std::int32_t id = currentHeroId;
  const std::int32_t level = HeroShopRules::CurrentLevel(id);
  // Checked again here because the press acts on the level as it is now, not as it was when the
  // button was drawn.
  if (level >= HeroShopRules::MaxLevel(id)) return;
  const auto next = HeroShopRules::UpgradeRecord(id, level + 1);
  if (!next) return;
  if (!tutorial) {
    if (!HeroShopRules::IsAffordable(&next->Price)) {
      OpenRefill();
      return;
    }
    DataManager::ChangeTrophy(-next->Price.Trophy, true, true);
  }
  DataManager::UpgradeHero(id, 1, true);
  eng::Log::Info("hero shop: hero {} upgraded to level {}{}", id, level + 1, tutorial ? " (the tutorial's free upgrade)" : "");
  GameEventBus::OnHeroUpgraded.Invoke(id);
  // A missing hero record does not stop the upgrade; it only drops this event, which needs the
  // hero's colour.
  if (hero) GameEventBus::OnUpgradeHeroSuccess.Invoke(hero->ColorBase);
  // The id is unchanged, so lastDamage still holds the old level's value and a higher one now
  // plays the pop.
  DisplayHeroInfo(id);
}

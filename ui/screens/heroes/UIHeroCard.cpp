/*
 * Fills one hero card from the shop rules and the player's data, and fills it again when an event
 * may have changed what it shows. SetupData writes the texts, the lock state and the level, and
 * ends by working out the two pulses; purchase, upgrade, gem, trophy and ad-progress events all
 * lead back to it. Selection runs apart from that: a tap raises OnHeroCardSelected and each
 * listening card compares the id with its own, so the old border goes out as the new one lights.
 * Subscribe and OnDestroy must stay mirror images.
 */
#include "ui/screens/heroes/UIHeroCard.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"
#include "ui/screens/heroes/HeroShopRules.h"

namespace {

// An unset address or a sprite that cannot be set disables the image, so a reused card does not go
// on showing the previous hero's picture.
void SetImage(const eng::Ref<eng::Image>& image, const AssetAddress& sprite) {
  eng::Image* i = image.Get();
  if (!i) return;
  const bool found = sprite.IsSet() && i->SetSprite(sprite.Address);
  i->SetEnabled(found);
}

// The start or end event is raised on every refresh, even if the pulse was already in that state,
// so listeners must bear repeats.
void Pulse(const eng::Ref<NotifyScaleAnim>& anim, bool on) {
  NotifyScaleAnim* a = anim.Get();
  if (!a) return;
  if (on) {
    a->StartScaleAnim();
    a->OnStartAnim.Invoke();
  } else {
    a->StopScaleAnim();
    a->OnEndAnim.Invoke();
  }
}

}  // namespace

void UIHeroCard::Fields(eng::FieldTable<UIHeroCard>& t) {
  ENG_FIELD_LIST(t, nameText, levelText, priceText, heroIcon, cardBackground, lockObject, levelObject, selectBorder,
                 cardButton, lockedMaterial, unlockedMaterial, unlockScaleAnim, upgradeScaleAnim);
}

void UIHeroCard::Awake() { Subscribe(); }

// A card is set up by its list while the screen may still be inactive (before its Awake), and
// must hear the selection that follows; whichever comes first subscribes.
void UIHeroCard::Subscribe() {
  // SetupData comes through here on each refresh; without this check every one would add another
  // set of listeners.
  if (subscribed_) return;
  if (cardButton) clickHandle_ = cardButton->onClick.AddListener(this, [this] { OnCardClicked(); });
  GameEventBus::OnHeroPurchased.Add(this, &UIHeroCard::OnAnyHero);
  GameEventBus::OnHeroUpgraded.Add(this, &UIHeroCard::OnAnyHero);
  GameEventBus::OnGemChange.Add(this, &UIHeroCard::RefreshOwn);
  GameEventBus::OnTrophyChange.Add(this, &UIHeroCard::RefreshOwn);
  GameEventBus::OnHeroAdsProgressChanged.Add(this, &UIHeroCard::OnAdsProgress);
  GameEventBus::OnHeroCardSelected.Add(this, &UIHeroCard::OnSelected);
  subscribed_ = true;
}

void UIHeroCard::OnDestroy() {
  if (!subscribed_) return;
  if (cardButton) cardButton->onClick.RemoveListener(clickHandle_);
  GameEventBus::OnHeroPurchased.Remove(this, &UIHeroCard::OnAnyHero);
  GameEventBus::OnHeroUpgraded.Remove(this, &UIHeroCard::OnAnyHero);
  GameEventBus::OnGemChange.Remove(this, &UIHeroCard::RefreshOwn);
  GameEventBus::OnTrophyChange.Remove(this, &UIHeroCard::RefreshOwn);
  GameEventBus::OnHeroAdsProgressChanged.Remove(this, &UIHeroCard::OnAdsProgress);
  GameEventBus::OnHeroCardSelected.Remove(this, &UIHeroCard::OnSelected);
  subscribed_ = false;
}

void UIHeroCard::RefreshOwn() {
  // The id is 0 until the first SetupData, so an event that reaches an unfilled card does nothing.
  if (heroId > 0) SetupData(heroId);
}

void UIHeroCard::OnAdsProgress(std::int32_t id) {
  if (id == heroId) SetupData(heroId);
}

void UIHeroCard::OnSelected(std::int32_t id) { SetSelected(id == heroId); }

void UIHeroCard::SetupData(std::int32_t id) {
  Subscribe();
  // Stored before the lookup: a card whose id has no record still reports that id, while its texts
  // and lock state stay as they were.
  heroId = id;
  const HeroBasicInfo* hero = HeroShopRules::Hero(id);
  if (!hero) return;
  const bool reached = HeroShopRules::IsEraReached(*hero);
  const bool owned = DataManager::HasHero(id);

  if (nameText) nameText->SetText(TextUtility::GetI2(hero->NameText));
  SetImage(heroIcon, hero->HeroIcon);
  SetImage(cardBackground, hero->CardBackground);

  level = 1;
  // Both conditions are needed to unlock the card: an owned hero whose era is not reached falls to
  // the last branch and shows as locked, with level 1.
  if (reached && owned) {
    level = std::max(1, DataManager::GetHeroLevel(id));
    SetPriceText(HeroShopRules::Amount(0));
    SetLock(false);
  } else if (reached) {
    // The ad counter takes the place of the gem price only while the ad offer has been shown and
    // the required hero is owned.
    const bool adRoad = hero->Price.Ads > 0 && CheckShowUnlockHeroWithAds::HasShown() &&
                        HeroShopRules::RequiredHeroOwned(*hero);
    if (priceText) {
      if (adRoad)
        priceText->SetText(HeroShopRules::AdsCounterText(id, hero->Price.Ads));
      else
        SetPriceText(HeroShopRules::Amount(hero->Price.Gem));
    }
    SetLock(true);
  } else {
    if (priceText) {
      ConfigHolder* holder = ConfigHolder::Instance();
      const std::string era = holder ? holder->GetEraName(hero->TimeLineUnlock, hero->EraUnlock) : std::string();
      std::string text = TextUtility::GetI2("pack_unlock_until_era");
      // A translated term without the placeholder is shown unchanged.
      const auto at = text.find("{0}");
      if (at != std::string::npos) text.replace(at, 3, TextUtility::GetI2(era));
      priceText->SetText(text);
    }
    SetLock(true);
  }
  if (levelText) levelText->SetText(eng::TextFormat::Composite("Lv.{0}", {level}));
  gameObject()->SetActive(true);
  RefreshPulses();
}

void UIHeroCard::SetLock(bool locked) {
  isLocked = locked;
  if (lockObject) lockObject->SetActive(locked);
  if (levelObject) levelObject->SetActive(!locked);
  if (heroIcon) heroIcon->SetMaterial(locked ? lockedMaterial : unlockedMaterial);
}

void UIHeroCard::RefreshPulses() {
  const HeroBasicInfo* hero = HeroShopRules::Hero(heroId);
  if (!hero) return;
  const bool owned = DataManager::HasHero(heroId);

  bool upgrade = false;
  if (owned) {
    const std::int32_t saved = DataManager::GetHeroLevel(heroId);
    const HeroTuple* tuple = HeroShopRules::CurrentTuple(heroId);
    // A saved level of 3 needs at least 4 records, so that level 4 exists; with exactly 3 the hero
    // is at its top and nothing pulses.
    if (saved >= 1 && tuple && static_cast<std::int32_t>(tuple->UpgradeInfoList.size()) >= saved + 1) {
      const auto next = tuple->GetHeroUpgradeInfoByLevel(saved + 1);
      upgrade = next && HeroShopRules::IsAffordable(&next->Price);
    }
  }
  Pulse(upgradeScaleAnim, upgrade);

  bool unlock = false;
  if (!owned && HeroShopRules::IsEraReached(*hero) && HeroShopRules::RequiredHeroOwned(*hero)) {
    if (hero->Price.Ads > 0 && CheckShowUnlockHeroWithAds::HasShown()) {
      auto& p = DataManager::PlayerData;
      if (p && !p->HeroAdsWatchedCount) p->HeroAdsWatchedCount.emplace();
      // With a price of 3 ads, 2 watched still pulses and 3 does not.
      unlock = HeroShopRules::AdsWatched(heroId) < hero->Price.Ads;
    } else {
      unlock = HeroShopRules::IsAffordable(&hero->Price);
    }
  }
  Pulse(unlockScaleAnim, unlock);
}

void UIHeroCard::OnCardClicked() {
  // UIHeroInfoDisplay listens to the click event and the cards to the selection event, so both are
  // needed.
  GameEventBus::OnHeroCardClicked.Invoke(heroId);
  GameEventBus::OnHeroCardSelected.Invoke(heroId);
}

void UIHeroCard::SetSelected(bool selected) {
  isSelected = selected;
  if (!selectBorder) return;
  selectBorder->SetActive(selected);
  // The selected card cannot be tapped again until another one takes the selection. A card without
  // a border object never gets here and stays tappable.
  if (cardButton) cardButton->SetInteractable(!selected);
}

void UIHeroCard::SetPriceText(const std::string& text) {
  if (priceText) priceText->SetText("<sprite name=\"gem\"> " + text);
}

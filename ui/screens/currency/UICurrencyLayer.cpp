/*
 * Keeps a bar of currency entries in step with the player's balances: which entries show, where
 * they sit and what number they print. InitData sets the baseline by storing the screen's currency
 * list, switching entries on or off, recording rest positions and amounts, and laying out the
 * columns. After that, the bus events registered in Awake start UpdateCurrencyUI tasks, which
 * count the text to the new balance and shake the icon on a gain. Events find their entry through
 * itemsByType_, which holds positions in currencyItems, so that list must keep its order once the
 * map is built.
 */
#include "ui/screens/currency/UICurrencyLayer.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerType.h"
#include "ui/framework/RectTransformStateHandle.h"
#include "ui/screens/currency/HorizontalShake.h"

void CurrencyUIItem::Fields(eng::FieldTable<CurrencyUIItem>& t) {
  ENG_FIELD_LIST(t, CurrencyType, ColumnIndex, MoreButton, Text, Icon, Container, StateHandle, GainEffects,
                 EnableShake);
}

eng::GameObject* CurrencyUIItem::Shown() const {
  if (eng::GameObject* c = Container.Get()) return c;
  if (eng::Button* b = MoreButton.Get()) return b->gameObject();
  return nullptr;
}

void ColumnConfig::Fields(eng::FieldTable<ColumnConfig>& t) { ENG_FIELD_LIST(t, Slots); }

void UICurrencyLayer::Fields(eng::FieldTable<UICurrencyLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, currencyItems, columns, shakeIntensity, shakeDuration, shakeCount);
}

namespace {
// A missing GameStateManager counts as not being in the main menu. The two helpers below likewise
// answer no without their singleton, so features read as locked and layers as not showing.
bool InMainMenu() {
  GameStateManager* states = GameStateManager::Instance();
  return states != nullptr && states->CurrentGameState == GameState::MainMenu;
}

bool Unlocked(FunctionLock feature) {
  ConfigHolder* config = ConfigHolder::Instance();
  return config != nullptr && config->IsUnlockFunction(feature);
}

bool LayerShowing(LayerType type) {
  LayerManager* layers = LayerManager::Instance();
  return layers != nullptr && layers->GetShowingLayerTypes().count(type) != 0;
}

// Accepts a null item, so the result of GetItem can be passed straight in. An entry without an
// icon also gives null.
eng::RectTransform* IconRect(const CurrencyUIItem* item) {
  if (item == nullptr || !item->Icon) return nullptr;
  return dynamic_cast<eng::RectTransform*>(item->Icon->transform());
}
}  // namespace

std::int32_t UICurrencyLayer::GetCurrencyAmount(RewardType type) {
  const auto& player = DataManager::PlayerData;
  if (!player || !player->Currency) return 0;
  const Currency& c = *player->Currency;
  switch (type) {
    case RewardType::Cash: return c.Cash;
    case RewardType::Gem: return c.Gem;
    case RewardType::Trophy: return c.Trophy;
    case RewardType::BPKey: return c.BPKey;
    case RewardType::SkipAds: return c.SkipAds;
    case RewardType::ChallengeToken: return c.ChallengeToken;
    case RewardType::PetFeed: return c.PetFeed;
    default: return 0;
  }
}

// Two gates in turn: the feature behind the currency must be open, then the screen's list must
// name it. Cash and PetFeed have no feature gate. With a list holding just Gem, Cash fails the
// second gate, while Gem still fails the first as long as the shop is locked.
bool UICurrencyLayer::IsVisible(RewardType type, const std::optional<UICurrencyData>& data) {
  bool feature = true;
  switch (type) {
    case RewardType::Gem: feature = Unlocked(FunctionLock::Shop); break;
    case RewardType::Trophy: feature = Unlocked(FunctionLock::HeroShop); break;
    case RewardType::BPKey: feature = Unlocked(FunctionLock::BattlePass); break;
    // Gated by the balance rather than by a feature lock: 0 hides the entry, 1 shows it.
    case RewardType::SkipAds: feature = GetCurrencyAmount(RewardType::SkipAds) > 0; break;
    case RewardType::ChallengeToken: feature = Unlocked(FunctionLock::Challenge); break;
    default: break;
  }
  if (!feature) return false;
  if (!data || data->ShowCurrencies.empty()) return true;
  const auto& list = data->ShowCurrencies;
  return std::find(list.begin(), list.end(), type) != list.end();
}

CurrencyUIItem* UICurrencyLayer::GetItem(RewardType type) {
  auto it = itemsByType_.find(type);
  return it == itemsByType_.end() ? nullptr : &currencyItems[it->second];
}

// Entries of Cash, Gem, Cash give Cash at 0 and Gem at 1; the loops over currencyItems still
// handle the second Cash, but no event reaches it. Clearing first matters, since emplace would
// keep old positions on a rebuild.
void UICurrencyLayer::BuildItemsByType() {
  itemsByType_.clear();
  for (std::size_t i = 0; i < currencyItems.size(); ++i) {
    const CurrencyUIItem& item = currencyItems[i];
    // An entry with nothing to show is an empty list element.
    if (!item.Text && !item.Icon && !item.Container && !item.MoreButton && !item.StateHandle) continue;
    itemsByType_.emplace(item.CurrencyType, i);  // the first entry of a type wins
  }
}

void UICurrencyLayer::Awake() {
  BuildItemsByType();
  // The event carries no amount, so the task reads the new balance itself. The last argument asks
  // it to judge the entry's visibility again, which SkipAds needs because its entry goes away at
  // 0.
  auto on = [this](BusEvent<>& event, RewardType type, bool check) {
    event.Add(this, [this, type, check] { eng::StartTask(this, UpdateCurrencyUI(type, check)); });
  };
  on(GameEventBus::OnCashChange, RewardType::Cash, false);
  on(GameEventBus::OnGemChange, RewardType::Gem, false);
  on(GameEventBus::OnTrophyChange, RewardType::Trophy, false);
  on(GameEventBus::OnBPKeyChange, RewardType::BPKey, false);
  on(GameEventBus::OnSkipAdsChange, RewardType::SkipAds, true);
  on(GameEventBus::OnChallengeTokenChange, RewardType::ChallengeToken, true);
  on(GameEventBus::OnPetFeedChange, RewardType::PetFeed, true);
  // Yields null when the bar has no such entry or the entry has no icon, so whoever asks has to
  // handle that.
  GameEventBus::GetBPKeyPosition.Add(this, [this] { return IconRect(GetItem(RewardType::BPKey)); });
  GameEventBus::GetChallengeTokenPosition.Add(this, [this] { return IconRect(GetItem(RewardType::ChallengeToken)); });
}

void UICurrencyLayer::OnEnable() {
  for (CurrencyUIItem& item : currencyItems) {
    if (!item.MoreButton) continue;
    const RewardType type = item.CurrencyType;
    // The id is kept so that OnDisable can remove exactly this listener; without the pairing,
    // every disable and enable would add one more click handler.
    item.moreButtonListener = item.MoreButton->onClick.AddListener(this, [this, type] { OnMoreButtonClicked(type); });
  }
}

void UICurrencyLayer::OnDisable() {
  for (CurrencyUIItem& item : currencyItems) {
    if (item.MoreButton && item.moreButtonListener) item.MoreButton->onClick.RemoveListener(item.moreButtonListener);
    item.moreButtonListener = 0;
  }
}

void UICurrencyLayer::OnDestroy() {
  for (CurrencyUIItem& item : currencyItems) {
    // The tween callbacks capture this layer and index into currencyItems, so both kinds are ended
    // before the list goes away.
    item.ValueAnimationHandle.Kill();
    for (auto& t : item.ShakeHandles) t.Kill();
    item.ShakeHandles.clear();
  }
}

void UICurrencyLayer::CheckShowCurrency(UICurrencyData data) {
  // Only active flags and add buttons change in this method. currencyData_ keeps the list from
  // InitData, and no slot is reassigned until the next Layout.
  const std::optional<UICurrencyData> d(std::move(data));
  for (CurrencyUIItem& item : currencyItems) {
    eng::GameObject* shown = item.Shown();
    if (shown) shown->SetActive(IsVisible(item.CurrencyType, d));
    // An add button that leads nowhere (another currency's, or the gems' while the shop is
    // not built) is not offered; one that is the entry's only object stays, inert.
    if (eng::Button* more = item.MoreButton.Get()) {
      const bool leads = HasMoreRoad(item.CurrencyType);
      if (more->gameObject() != shown) more->gameObject()->SetActive(leads);
      more->SetInteractable(leads);
    }
  }
}

bool UICurrencyLayer::HasMoreRoad(RewardType type) {
  if (type != RewardType::Gem) return false;
  LayerManager* layers = LayerManager::Instance();
  return layers != nullptr && layers->CanShowLayer(LayerType::ShopLayer);
}

void UICurrencyLayer::WriteAmount(CurrencyUIItem& item, std::int32_t amount) {
  if (item.Text) item.Text->SetText(TextUtility::ToShortThreeDecimalNumberString(amount));
}

void UICurrencyLayer::InitData(UICurrencyData data) {
  LayerBase::InitData();
  // Copied before the move below empties data. Layout reads the stored list for entries that have
  // no object to switch.
  currencyData_ = data;
  CheckShowCurrency(std::move(data));
  for (CurrencyUIItem& item : currencyItems) {
    // Rest positions are read once only. During a later InitData a shake may be running, and
    // reading them then would record a displaced position as the rest.
    if (!item.PositionInitialized) {
      if (eng::RectTransform* icon = IconRect(&item)) item.OriginalIconPos = icon->anchoredPosition();
      if (item.Text)
        if (auto* r = dynamic_cast<eng::RectTransform*>(item.Text->transform())) item.OriginalTextPos = r->anchoredPosition();
      item.PositionInitialized = true;
    }
    if (item.Text) {
      // Written at once without counting; this amount becomes the start of the next count.
      item.LastAmount = GetCurrencyAmount(item.CurrencyType);
      WriteAmount(item, item.LastAmount);
    }
  }
  // Has to follow CheckShowCurrency, because Layout judges visibility by the active flags set
  // there.
  Layout(true);
}

// Walks the entries in list order and gives each visible one the next free slot of its column.
// Hidden entries take none, so those behind them move up: with two slots and three entries in a
// column, the middle one hidden, the first gets slot 0 and the third slot 1.
void UICurrencyLayer::Layout(bool instant) {
  std::vector<std::size_t> used(columns.size(), 0);
  for (CurrencyUIItem& item : currencyItems) {
    RectTransformStateHandle* handle = item.StateHandle.Get();
    if (handle == nullptr) continue;
    const eng::GameObject* shown = item.Shown();
    const bool visible = shown != nullptr ? shown->activeSelf() : IsVisible(item.CurrencyType, currencyData_);
    if (!visible) {
      handle->SetupState(HiddenStateIndex);
      continue;
    }
    eng::Vector2 slot(0.f);
    const auto column = static_cast<std::size_t>(item.ColumnIndex);
    // A column out of range, or one whose slots are used up, leaves the slot at the zero vector; a
    // third visible entry in a two-slot column ends up there.
    if (item.ColumnIndex >= 0 && column < columns.size() && used[column] < columns[column].Slots.size())
      slot = columns[column].Slots[used[column]++];
    // The slot must be in the shown state before the move to that state starts. With instant set,
    // the entry is first put in its hidden state, so it slides in from there even if it was
    // already in place.
    handle->UpdateStatePosition(ShownStateIndex, slot);
    if (instant) handle->SetupState(HiddenStateIndex);
    handle->SetupStateSmooth(ShownStateIndex);
  }
}

eng::Task<void> UICurrencyLayer::UpdateCurrencyUI(RewardType type, bool checkVisibility) {
  // Pet feed changes are dropped unless the squad layer shows. LastAmount stays as it was, so a
  // later count starts from the older figure.
  if (type == RewardType::PetFeed && !LayerShowing(LayerType::SquadLayer)) co_return;
  CurrencyUIItem* item = GetItem(type);
  if (item == nullptr) co_return;
  const std::int32_t from = item->LastAmount;
  const std::int32_t to = GetCurrencyAmount(type);
  if (checkVisibility) {
    bool visible = true;
    if (type == RewardType::ChallengeToken) visible = Unlocked(FunctionLock::Challenge);
    else if (type == RewardType::SkipAds) visible = to > 0;
    if (eng::GameObject* shown = item->Shown()) {
      const bool was = shown->activeSelf();
      shown->SetActive(visible);
      // Runs only when the flag flipped, so that neighbours close the gap or make room; a plain
      // change of amount moves nothing.
      if (was != visible) Layout(false);
    }
    if (!visible) co_return;
  }
  if (InMainMenu()) {
    auto pause = eng::Delay(kMainMenuPause);
    co_await pause;
  }
  // The entry is looked up afresh after the pause instead of trusting the earlier pointer. A count
  // still running is then killed, since two tweens would write the same text in turn.
  item = GetItem(type);
  if (item == nullptr) co_return;
  item->ValueAnimationHandle.Kill();
  if (from < to) ShakeIcon(*item);
  const std::size_t index = itemsByType_[type];
  // The callback keeps the entry's position, not the local pointer, because it runs after this
  // task has ended. The count is linear over 0.5 seconds, so 100 to 200 reads 150 after 0.25
  // seconds.
  item->ValueAnimationHandle =
      eng::Tween::FromTo<int>(this, from, to, kCountDuration, [this, index, to](int v) {
        CurrencyUIItem& entry = currencyItems[index];
        WriteAmount(entry, v);
        // Stores the target from the first tick on, not the number in view. If 100 to 200 is
        // interrupted at 150 by a change to 250, the new count runs from 200 to 250.
        entry.LastAmount = to;
      }).SetEase(eng::Ease::Linear);
}

// Kills the tweens before putting the rects back, so no later tick can move them off again. The
// rest positions are zero until InitData has recorded them.
void UICurrencyLayer::CancelShake(CurrencyUIItem& item) {
  for (auto& t : item.ShakeHandles) t.Kill();
  item.ShakeHandles.clear();
  if (eng::RectTransform* icon = IconRect(&item)) icon->SetAnchoredPosition(item.OriginalIconPos);
  if (item.Text)
    if (auto* r = dynamic_cast<eng::RectTransform*>(item.Text->transform())) r->SetAnchoredPosition(item.OriginalTextPos);
}

void UICurrencyLayer::ShakeIcon(CurrencyUIItem& item) {
  // An entry with shaking off or without an icon skips the gain effects as well.
  if (!item.EnableShake || !item.Icon) return;
  for (auto& p : item.GainEffects) {
    if (!p) continue;
    p->gameObject()->SetActive(true);
    p->Play();
  }
  CancelShake(item);
  const std::size_t index = itemsByType_[item.CurrencyType];
  eng::Ref<eng::RectTransform> icon(IconRect(&item));
  eng::Ref<eng::RectTransform> text(item.Text ? dynamic_cast<eng::RectTransform*>(item.Text->transform()) : nullptr);
  const eng::Vector2 iconRest = item.OriginalIconPos, textRest = item.OriginalTextPos;
  // Offsets are added to the recorded rest position, not the current one, so ticks do not add up:
  // a rest x of 40 with offsets 6 and then -6 gives 46 and then 34. The refs are checked on each
  // tick because either rect may be gone by then.
  auto apply = [icon, text, iconRest, textRest](float offset) {
    if (eng::RectTransform* r = icon.Get()) r->SetAnchoredPosition({iconRest.x + offset, iconRest.y});
    if (eng::RectTransform* r = text.Get()) r->SetAnchoredPosition({textRest.x + offset, textRest.y});
  };
  item.ShakeHandles = StartHorizontalShake(this, shakeIntensity, shakeDuration, shakeCount, apply, [this, index, apply] {
    CurrencyUIItem& entry = currencyItems[index];
    // A zero offset lands icon and text exactly on their rest positions, whatever the last tick
    // left. The gain effects started with the shake are switched off here too.
    apply(0.f);
    entry.ShakeHandles.clear();
    for (auto& p : entry.GainEffects) {
      if (!p) continue;
      p->Stop();
      p->gameObject()->SetActive(false);
    }
  });
}

void UICurrencyLayer::OnMoreButtonClicked(RewardType type) {
  if (!HasMoreRoad(type)) return;
  // Even with a shop to lead to, it opens only from the main menu, with its feature unlocked, and
  // not while it already shows.
  if (!InMainMenu() || !Unlocked(FunctionLock::Shop) || LayerShowing(LayerType::ShopLayer)) return;
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowShopMore(UIShopTab::Gems);
}

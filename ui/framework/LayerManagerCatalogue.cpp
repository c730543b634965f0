// The named show operations: one cached request per operation, built at its first call
// (group type and layer list included) and reused for ever; each call replaces only the
// request's two callbacks and queues it.
#include <stdexcept>

#include "data/config/AllHeroesDataSO.h"
#include "data/config/LockFunctionConfigSO.h"
#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "data/config/ChallengeMode.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/framework/LayerGroupBuilder.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/shop/UIShopData.h"

using L = LayerType;
using G = LayerGroupType;
using R = RewardType;

namespace {

// The group's layer of that type, when it is there and takes that kind of set-up.
template <typename I, typename F>
void With(LayerGroup& group, LayerType type, F&& fn) {
  // A null result skips fn without a log line, so a set-up aimed at an absent layer, or at one
  // lacking interface I, simply does not happen.
  if (I* layer = group.Get<I>(type)) fn(*layer);
}

// The parameterless InitData of a layer that reads its state itself.
void Init(LayerGroup& group, LayerType type) {
  LayerBase* layer = nullptr;
  if (group.GetLayerBase(type, layer)) layer->InitData();
}

// The type arguments pick the interface, so callers spell them out: InitWith<UIShopData, bool,
// UIShopTab> looks for ILayerData<UIShopData, bool, UIShopTab> on the layer. Should a layer's
// parameter list change, its call must change with it, or the lookup finds nothing.
template <typename... A>
void InitWith(LayerGroup& group, LayerType type, A... args) {
  With<ILayerData<A...>>(group, type, [&](ILayerData<A...>& l) { l.InitData(args...); });
}

// The same lookup for ILayerInit. A layer can carry both this and InitData; the operations that
// call both do so in an order chosen per layer.
template <typename... A>
void InitLayerWith(LayerGroup& group, LayerType type, A... args) {
  With<ILayerInit<A...>>(group, type, [&](ILayerInit<A...>& l) { l.InitLayer(args...); });
}

// The list is handed over in the order written. A group without CurrencyLayer is left as it is.
void CurrencyBar(LayerGroup& group, std::vector<RewardType> shown) {
  InitWith<UICurrencyData>(group, L::CurrencyLayer, UICurrencyData{std::move(shown)});
}

}  // namespace

// Looks without inserting, unlike Cached, so it can tell whether an operation has been called
// before; null means it has not.
ShowLayerGroupDataPtr LayerManager::CachedRequest(const std::string& operation) const {
  auto it = cachedRequests_.find(operation);
  return it == cachedRequests_.end() ? nullptr : it->second;
}

// Returns the map's own slot, creating and filling it when the operation is new. layers must not
// be empty, as its first entry goes to Build; once the slot is filled, groupType and layers are
// not looked at.
ShowLayerGroupDataPtr& LayerManager::Cached(const char* operation, LayerGroupType groupType,
                                            std::vector<LayerType> layers) {
  ShowLayerGroupDataPtr& request = cachedRequests_[operation];
  if (!request) {
    request = LayerGroupBuilder::Build(groupType, layers.front());
    // Starts at 1 because Build has already taken layers[0].
    for (std::size_t i = 1; i < layers.size(); ++i) request->AddLayer(layers[i]);
  }
  return request;
}

// The last step of each show operation: installs this call's callbacks on the shared request and
// hands it to ShowGroupLayerAsync. It touches the queue and the cached request, so its callers
// reach the main thread first.
void LayerManager::Queue(const char* operation, ShowLayerGroupDataPtr& request, Setup setup, OnDone onDone,
                         Action onFailed) {
  // Compared by pointer, which is enough because an operation has one request object. A request
  // that is neither in flight nor pending can be shown again without the warning.
  const bool waiting = request == inFlight_ ||
                       std::find(pendingGroups_.begin(), pendingGroups_.end(), request) != pendingGroups_.end();
  // The one request object serves both calls: the earlier call's data and completion are lost.
  if (waiting) eng::Log::Warning("{}: called again before its group was shown; the later call's data and callbacks win", operation);
  // All three are assigned on each call, so a callback of an earlier call, onFailed included, does
  // not linger on the reused request.
  request->OnInitData = std::move(setup);
  request->OnShowComplete = std::move(onDone);
  request->OnShowFailed = std::move(onFailed);
  ShowGroupLayerAsync(request);
}

// The common path of most operations: get to the main thread, find or build the request, queue it.
// Operations that must look at other state or adjust the request in between call Cached and Queue
// themselves. The deferred call keeps operation as a bare pointer, so pass a string that lives on,
// such as a literal.
void LayerManager::Open(const char* operation, LayerGroupType groupType, std::vector<LayerType> layers, Setup setup,
                        OnDone onDone, Action onFailed) {
  // The cached requests are main-thread state: a call from elsewhere moves over whole.
  if (DeferToMainThread([this, operation, groupType, layers, setup, onDone, onFailed] {
        // When DeferToMainThread returns true, this second run does the work and the first must
        // return. The arguments are captured by copy, because the originals are still needed below
        // when nothing was deferred.
        Open(operation, groupType, layers, setup, onDone, onFailed);
      }))
    return;
  // Moving is fine from here on: the deferred branch has returned, and nothing below uses the
  // arguments again.
  Queue(operation, Cached(operation, groupType, std::move(layers)), std::move(setup), std::move(onDone),
        std::move(onFailed));
}

// A popup or screen whose layers all read their state themselves.
#define DOVALETH_PLAIN_LAYER(Operation, Group, Layer)                                    \
  void LayerManager::Operation(OnDone onDone) {                                          \
    Open(#Operation, G::Group, {L::Layer}, [](LayerGroup& g) { Init(g, L::Layer); }, std::move(onDone)); \
  }

// The stringized operation name is the cache key, so operations that share a layer still have
// separate requests: CapacityBar belongs to ShowCapacityBar here and to ShowGamePlayLayer below.
// Renaming an operation renames its key as well.
DOVALETH_PLAIN_LAYER(ShowSettingMainMenuLayer, Popup, SettingMainMenuLayer)
DOVALETH_PLAIN_LAYER(ShowSettingLanguageLayer, Popup, SettingLanguageLayer)
DOVALETH_PLAIN_LAYER(ShowSettingInGameLayer, Popup, SettingIngameLayer)
DOVALETH_PLAIN_LAYER(ShowPopupRemoveAds, Popup, PopupRemoveAds)
DOVALETH_PLAIN_LAYER(ShowBannerAdsLayer, Fixed, BannerAdsLayer)
DOVALETH_PLAIN_LAYER(ShowPopupDailyGift, Popup, PopupDailyGift)
DOVALETH_PLAIN_LAYER(ShowPopupProfileLayer, Popup, PopupProfileLayer)
DOVALETH_PLAIN_LAYER(ShowPopupEditNickName, Popup, PopupEditNickName)
DOVALETH_PLAIN_LAYER(ShowPopupRatingLayer, Popup, PopupRatingLayer)
DOVALETH_PLAIN_LAYER(ShowDifficultyWarningLayer, Popup, DifficultyWarningLayer)
DOVALETH_PLAIN_LAYER(ShowPreviewNewRaceLayer, FullScreen, PreviewNewRaceLayer)
DOVALETH_PLAIN_LAYER(ShowCapacityBar, Popup, CapacityBar)
DOVALETH_PLAIN_LAYER(ShowGamePlayTutorialLayer, Popup, GamePlayTutorialLayer)
DOVALETH_PLAIN_LAYER(ShowPopupRefillGemLayer, Custom, PopupRefillGemLayer)
DOVALETH_PLAIN_LAYER(ShowPopupPremiumOfferPack, Popup, PopupPremiumOfferPack)
DOVALETH_PLAIN_LAYER(ShowPopupEnergyJar, Popup, PopupEnergyJar)
DOVALETH_PLAIN_LAYER(ShowPopupBattlePassActive, Popup, PopupBattlePassActive)
DOVALETH_PLAIN_LAYER(ShowPopupSpecialOfferPack, Popup, PopupSpecialOfferPack)
DOVALETH_PLAIN_LAYER(ShowPopupAdsIntroduction, Popup, PopupAdsIntroduction)
DOVALETH_PLAIN_LAYER(ShowPopupChallengeTicketShop, Popup, PopupChallengeTicketShop)
DOVALETH_PLAIN_LAYER(ShowPopupNewBPSeason, Popup, PopupNewBPSeason)
DOVALETH_PLAIN_LAYER(ShowPopupPetStats, Popup, PopupPetStats)
DOVALETH_PLAIN_LAYER(ShowPopupOfferPetSlot, Popup, PopupOfferPetSlot)
DOVALETH_PLAIN_LAYER(ShowPopupSummonPetInfo, Popup, PopupSummonPetInfo)
DOVALETH_PLAIN_LAYER(ShowPopupPetOffer, Popup, PopupPetOffer)
DOVALETH_PLAIN_LAYER(ShowPopupArenaPassActive, Popup, PopupArenaPassActive)
#undef DOVALETH_PLAIN_LAYER

// ---------------------------------------------------------------- root screens

void LayerManager::ShowMainMenuLayer(OnDone onDone) {
  // The set-up lambda does not run here; it is stored as OnInitData and receives the group later.
  // NavigationBarLayer is listed in the group but gets no set-up call in this or the other
  // operations that include it.
  Open("ShowMainMenuLayer", G::Root,
       {L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer, L::HeartLayer, L::MaintainInternetLayer}, [](LayerGroup& g) {
    Init(g, L::MainMenuLayer);
    // CurrencyLayer is shared by many groups, so each screen that wants its own set of currencies
    // passes the list again when it opens.
    CurrencyBar(g, {R::Cash, R::Gem, R::SkipAds, R::Trophy, R::BPKey});
    Init(g, L::HeartLayer);
    Init(g, L::MaintainInternetLayer);
  }, std::move(onDone));
}

void LayerManager::ShowShopLayer(UIShopTab tab, OnDone onDone) {
  // tab is captured by value, since the set-up can run after this method has returned.
  Open("ShowShopLayer", G::Root, {L::ShopLayer, L::NavigationBarLayer, L::CurrencyLayer}, [tab](LayerGroup& g) {
    // ShopLayer serves two operations with opposite flags: UIShopData{false} with true here,
    // UIShopData{true} with false in ShowShopInGameLayer. A change to its ILayerData parameters
    // has to be made in both.
    InitWith<UIShopData, bool, UIShopTab>(g, L::ShopLayer, UIShopData{false}, true, tab);
    CurrencyBar(g, {R::Cash, R::Gem, R::SkipAds});
  }, std::move(onDone));
}

void LayerManager::ShowGamePlayLayer(OnDone onDone) {
  Open("ShowGamePlayLayer", G::Root,
       {L::GamePlayLayer, L::MaintainInternetLayer, L::CapacityBar, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::GamePlayLayer);
    Init(g, L::CapacityBar);
    CurrencyBar(g, {R::Gem, R::Cash, R::BPKey, R::Trophy});
    Init(g, L::MaintainInternetLayer);
  }, std::move(onDone));
}

void LayerManager::ShowHeroLayer(OnDone onDone) {
  Open("ShowHeroLayer", G::Root, {L::HeroLayer, L::NavigationBarLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::HeroLayer);
    CurrencyBar(g, {R::Cash, R::Gem, R::SkipAds, R::Trophy});
  }, std::move(onDone));
}

void LayerManager::ShowBattlePassLayer(OnDone onDone) {
  Open("ShowBattlePassLayer", G::Root, {L::BattlePassLayer, L::NavigationBarLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    CurrencyBar(g, {R::Cash, R::Gem, R::BPKey});
    Init(g, L::BattlePassLayer);
  }, std::move(onDone));
}

void LayerManager::ShowChallengeLayer(OnDone onDone) {
  Open("ShowChallengeLayer", G::Root, {L::ChallengeLayer, L::NavigationBarLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::ChallengeLayer);
    CurrencyBar(g, {R::Cash, R::Gem, R::SkipAds});
  }, std::move(onDone));
}

void LayerManager::ShowWaveDefenseUpgradeLayer(OnDone onDone) {
  // Unlike the menu screens above, this group and the tower attack one leave out
  // NavigationBarLayer.
  Open("ShowWaveDefenseUpgradeLayer", G::Root, {L::WaveDefenseUpgradeLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::WaveDefenseUpgradeLayer);
    CurrencyBar(g, {R::ChallengeToken, R::SkipAds});
  }, std::move(onDone));
}

void LayerManager::ShowTowerAttackUpgradeLayer(OnDone onDone) {
  Open("ShowTowerAttackUpgradeLayer", G::Root, {L::TowerAttackUpgradeLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::TowerAttackUpgradeLayer);
    CurrencyBar(g, {R::ChallengeToken, R::SkipAds});
  }, std::move(onDone));
}

void LayerManager::ShowChallengeGameplayLayer(ChallengeMode challengeMode, OnDone onDone) {
  Open("ShowChallengeGameplayLayer", G::Root, {L::ChallengeGameplayLayer, L::CurrencyLayer}, [challengeMode](LayerGroup& g) {
    Init(g, L::ChallengeGameplayLayer);
    // The mode travels through a separate interface and arrives after the parameterless InitData,
    // so that InitData runs before this call's mode is known to the layer.
    InitLayerWith<ChallengeMode>(g, L::ChallengeGameplayLayer, challengeMode);
    CurrencyBar(g, {R::ChallengeToken});
  }, std::move(onDone));
}

// Sets up the squad screen and ties the currency bar to its panels: the layer receives two
// actions, one per panel, and each puts a different currency list on the bar whenever it is run.
void LayerManager::ShowSquadLayer(std::shared_ptr<ShowSquadLayerData> data, OnDone onDone) {
  Open("ShowSquadLayer", G::Root, {L::SquadLayer, L::NavigationBarLayer, L::CurrencyLayer}, [data](LayerGroup& g) {
    auto* hooks = g.Get<ISquadPanelHooks>(L::SquadLayer);
    auto* squad = g.Get<ILayerData<ShowSquadLayerData>>(L::SquadLayer);
    // Both interfaces are needed. If either is missing, the set-up ends here and neither the squad
    // data nor the currency list is applied.
    if (hooks == nullptr || squad == nullptr) return;
    // The panels switch long after the set-up, so the bar is held by handle.
    LayerBase* bar = nullptr;
    // bar stays null when the group has no such layer; the handle is then empty and the actions
    // below do nothing.
    g.GetLayerBase(L::CurrencyLayer, bar);
    eng::Ref<LayerBase> barRef(bar);
    auto show = [barRef](std::vector<RewardType> shown) {
      // The handle is resolved again on each switch, and a null pointer casts to null, so a bar
      // that is gone by then is skipped.
      if (auto* c = dynamic_cast<ILayerData<UICurrencyData>*>(barRef.Get())) c->InitData(UICurrencyData{std::move(shown)});
    };
    // Each action holds its own copy of show, and with it of the handle, so both stay usable after
    // this lambda's locals are gone.
    auto onPet = [show] { show({R::Gem, R::PetFeed}); };
    auto onHero = [show] { show({R::Gem, R::Trophy, R::Cash, R::SkipAds}); };
    // Installed before InitData, so a panel switch made during the set-up would already find its
    // action.
    hooks->SetPanelActions(onPet, onHero);
    // A null data pointer means default values. The layer is given the pointed-to value, not the
    // shared pointer.
    squad->InitData(data ? *data : ShowSquadLayerData{});
    // Nothing above has put a list on the bar directly, so the hero list is applied once as the
    // opening state.
    onHero();
  }, std::move(onDone));
}

// ---------------------------------------------------------------- full-screen groups

void LayerManager::ShowShopInGameLayer(OnDone onDone) {
  Open("ShowShopInGameLayer", G::FullScreen, {L::ShopLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    // The tab is fixed to Default here, as this operation takes none from its caller.
    InitWith<UIShopData, bool, UIShopTab>(g, L::ShopLayer, UIShopData{true}, false, UIShopTab::Default);
  }, std::move(onDone));
}

void LayerManager::ShowEndGameLayer(UIEndGameData data, OnDone onDone) {
  Open("ShowEndGameLayer", G::FullScreen, {L::EndGameLayer, L::CurrencyLayer}, [data](LayerGroup& g) { InitWith<UIEndGameData>(g, L::EndGameLayer, data); },
        std::move(onDone));
}

void LayerManager::ShowEndChallengeMatchLayer(UIEndGameData data, OnDone onDone) {
  Open("ShowEndChallengeMatchLayer", G::FullScreen, {L::EndChallengeMatchLayer, L::CurrencyLayer}, [data](LayerGroup& g) {
    InitWith<UIEndGameData>(g, L::EndChallengeMatchLayer, data);
    // This bar is reached through ICurrencyVisibility instead of the InitData that CurrencyBar
    // uses, with the single entry ChallengeToken.
    With<ICurrencyVisibility>(g, L::CurrencyLayer,
                              [](ICurrencyVisibility& c) { c.CheckShowCurrency(UICurrencyData{{R::ChallengeToken}}); });
  }, std::move(onDone));
}

void LayerManager::ShowTimeLineLayer(bool isFromEndGame, OnDone onDone) {
  Open("ShowTimeLineLayer", G::FullScreen, {L::TimeLineLayer}, [isFromEndGame](LayerGroup& g) {
    // InitLayer comes first here, the reverse of ShowChallengeGameplayLayer, so isFromEndGame is
    // already with the layer when InitData runs. Swapping the two lines would make InitData run
    // without this call's value.
    InitLayerWith<bool>(g, L::TimeLineLayer, isFromEndGame);
    Init(g, L::TimeLineLayer);
  }, std::move(onDone));
}

void LayerManager::ShowShopPetLayer(OnDone onDone) {
  Open("ShowShopPetLayer", G::FullScreen, {L::ShopPetLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::ShopPetLayer);
    CurrencyBar(g, {R::Gem, R::PetFeed, R::SkipAds});
  }, std::move(onDone));
}

void LayerManager::ShowPopupSummonPetReward(std::map<std::int32_t, std::int32_t> summonDatas, OnDone onDone) {
  // The map is moved into the closure, and InitWith then takes a copy from it, so the stored
  // set-up keeps its data after a run.
  Open("ShowPopupSummonPetReward", G::FullScreen, {L::PopupSummonPetReward}, [summonDatas = std::move(summonDatas)](LayerGroup& g) {
    InitWith<std::map<std::int32_t, std::int32_t>>(g, L::PopupSummonPetReward, summonDatas);
  }, std::move(onDone));
}

void LayerManager::ShowArenaPassLayer(OnDone onDone) {
  Open("ShowArenaPassLayer", G::FullScreen, {L::ArenaPassLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::ArenaPassLayer);
    CurrencyBar(g, {R::PetFeed});
  }, std::move(onDone));
}

// ---------------------------------------------------------------- groups whose type the caller picks

void LayerManager::ShowSelectAccountLayer(LayerGroupType groupType, OnDone onDone) {
  // groupType counts on the first call of the operation, when Cached builds the group: after a
  // first call with Popup, a call with Root still shows the Popup group. The same holds for the
  // next two operations.
  Open("ShowSelectAccountLayer", groupType, {L::SelectAccountLayer}, [](LayerGroup& g) { Init(g, L::SelectAccountLayer); }, std::move(onDone));
}

void LayerManager::ShowBannerSeparateAds(LayerGroupType groupType, OnDone onDone) {
  Open("ShowBannerSeparateAds", groupType, {L::BannerSeparateAds}, [](LayerGroup& g) { Init(g, L::BannerSeparateAds); }, std::move(onDone));
}

void LayerManager::ShowMaintainInternetLayer(LayerGroupType groupType, OnDone onDone) {
  Open("ShowMaintainInternetLayer", groupType, {L::MaintainInternetLayer}, [](LayerGroup& g) { Init(g, L::MaintainInternetLayer); }, std::move(onDone));
}

// Takes the steps of Open one by one, because the flags have to be set between building the
// request and queueing it.
void LayerManager::ShowHeroTutorialManager(OnDone onDone) {
  if (DeferToMainThread([this, onDone] { ShowHeroTutorialManager(onDone); })) return;
  // Must be read before Cached, which creates the entry; asked afterwards, CachedRequest would
  // find a request even on the first call.
  const bool first = !CachedRequest("ShowHeroTutorialManager");
  auto& r = Cached("ShowHeroTutorialManager", G::Custom, {L::HeroTutorialManager});
  if (first) {
    // Neither stacked nor closed by later requests.
    r->AddToStack = false;
    // Set once is enough: Queue replaces callbacks only, so both flags stay on the cached request
    // for later calls.
    r->FixedLayer = true;
  }
  Queue("ShowHeroTutorialManager", r, [](LayerGroup& g) { Init(g, L::HeroTutorialManager); }, std::move(onDone));
}

// ---------------------------------------------------------------- popups with data

void LayerManager::ShowPopupFeedbackLayer(PopupFeedbackData data, OnDone onDone) {
  Open("ShowPopupFeedbackLayer", G::Notify, {L::PopupFeedbackLayer}, [data](LayerGroup& g) { InitWith<PopupFeedbackData>(g, L::PopupFeedbackLayer, data); },
        std::move(onDone));
}

// Wraps two strings for the overload above and so shares its request. If ShowPopupNoInternet
// follows ShowPopupNoAds before the first popup is shown, both requests are one object and the
// no-internet text is what it carries.
void LayerManager::ShowPopupFeedbackLayer(const std::string& content, const std::string& title, OnDone onDone) {
  PopupFeedbackData data;
  data.Title = title;
  data.Content = content;
  ShowPopupFeedbackLayer(std::move(data), std::move(onDone));
}

// These read localized terms, which live on the main thread.
void LayerManager::ShowPopupNoAds() {
  // Defers the whole method rather than leaving it to Open, because GetI2 is evaluated before Open
  // is reached.
  if (DeferToMainThread([this] { ShowPopupNoAds(); })) return;
  ShowPopupFeedbackLayer(TextUtility::GetI2("ui_no_ads"), "");
}

void LayerManager::ShowPopupNoInternet() {
  if (DeferToMainThread([this] { ShowPopupNoInternet(); })) return;
  ShowPopupFeedbackLayer(TextUtility::GetI2("ui_no_internet"), "");
}

// The popup is given the same object the caller holds, not a copy, so changes made to it before
// the set-up runs are seen. A null pointer is passed on as it is.
void LayerManager::ShowPopupConfirmLayer(std::shared_ptr<PopupConfirmLayerData> data, OnDone onDone) {
  Open("ShowPopupConfirmLayer", G::Popup, {L::PopupConfirmLayer}, [data](LayerGroup& g) {
    InitWith<std::shared_ptr<PopupConfirmLayerData>>(g, L::PopupConfirmLayer, data);
  }, std::move(onDone));
}

void LayerManager::ShowPopupNotifyLayer(const std::string& content, OnDone onDone) {
  // content is a reference, but the lambda captures a copy of the string, so the deferred call
  // does not depend on the caller's variable.
  if (DeferToMainThread([this, content, onDone] { ShowPopupNotifyLayer(content, onDone); })) return;
  auto data = std::make_shared<PopupConfirmLayerData>();
  data->Title = TextUtility::GetI2("ui_popup_notify_title");
  data->Content = content;
  data->IsHideCancelButton = true;
  data->OkText = TextUtility::GetI2("btn_ok");
  // Uses the confirm popup's request, shared with ShowPopupLastChange and direct calls, so the
  // rule about a second call before the first is shown applies across all of them.
  ShowPopupConfirmLayer(std::move(data), std::move(onDone));
}

void LayerManager::ShowPopupLastChange(Action okAction, Action cancelAction) {
  if (DeferToMainThread([this, okAction, cancelAction] { ShowPopupLastChange(okAction, cancelAction); })) return;
  auto data = std::make_shared<PopupConfirmLayerData>();
  data->Title = TextUtility::GetI2("ui_popup_notify_title");
  data->Content = TextUtility::GetI2("ui_popup_noti_last_chance");
  // The actions can be moved here because the deferred branch took copies and returned.
  data->OnOkClick = std::move(okAction);
  data->OnCancelClick = std::move(cancelAction);
  ShowPopupConfirmLayer(std::move(data));
}

void LayerManager::ShowPopupRewardLayer(PopupRewardLayerData data, OnDone onDone) {
  // The popup runs its close action when the player closes it; a popup that cannot show runs it
  // at once, or whoever waits for the close (a purchase's grant, a claim's change events) waits forever.
  Action onFailed = data.CloseAction;
  // data moves into the closure at this point, which is why CloseAction had to be copied out
  // beforehand; read after the move it could be empty.
  Open("ShowPopupRewardLayer", G::Popup, {L::PopupRewardLayer}, [data = std::move(data)](LayerGroup& g) {
    LayerBase* popup = nullptr;
    // InitWith would pass over a missing popup in silence and the show would look successful.
    // Throwing makes the set-up fail instead, so that onFailed has a failure to answer.
    if (!g.GetLayerBase(L::PopupRewardLayer, popup)) throw std::runtime_error("the reward popup could not be created");
    InitWith<PopupRewardLayerData>(g, L::PopupRewardLayer, data);
  }, std::move(onDone), std::move(onFailed));
}

void LayerManager::ShowPopupRefillHeartLayer(PopupRefillHeartData data, OnDone onDone) {
  if (DeferToMainThread([this, data, onDone] { ShowPopupRefillHeartLayer(data, onDone); })) return;
  // A call made while the popup is still opening is dropped, along with its data and onDone, which
  // keeps it from overwriting the callbacks of the request under way. The flag is tested after the
  // deferral, so it is read and set on one thread.
  if (refillHeartOpening) return;
  refillHeartOpening = true;
  auto& r = Cached("ShowPopupRefillHeartLayer", G::Popup, {L::PopupRefillHeartLayer});
  auto life = Lifetime();
  Queue("ShowPopupRefillHeartLayer", r,
        [data = std::move(data)](LayerGroup& g) { InitWith<PopupRefillHeartData>(g, L::PopupRefillHeartLayer, data); },
        [this, life, onDone = std::move(onDone)](LayerGroup& g) {
          // The completion can arrive after the manager is gone. The token tells, and must be
          // checked before any member is touched; the caller's onDone is skipped too in that case.
          if (life.expired()) return;
          // Cleared before onDone runs, so that onDone itself may open this popup again without
          // being dropped.
          refillHeartOpening = false;
          if (onDone) onDone(g);
        });
}

void LayerManager::ShowPopupBuyChallengeToken(OnDone onDone) {
  if (DeferToMainThread([this, onDone] { ShowPopupBuyChallengeToken(onDone); })) return;
  // The same guard as for the heart popup but with its own flag, so one popup opening does not
  // block the other.
  if (buyChallengeTokenOpening) return;
  buyChallengeTokenOpening = true;
  auto& r = Cached("ShowPopupBuyChallengeToken", G::Popup, {L::PopupBuyChallengeToken});
  auto life = Lifetime();
  Queue("ShowPopupBuyChallengeToken", r, [](LayerGroup& g) { Init(g, L::PopupBuyChallengeToken); },
        [this, life, onDone = std::move(onDone)](LayerGroup& g) {
          if (life.expired()) return;
          buyChallengeTokenOpening = false;
          if (onDone) onDone(g);
        });
}

void LayerManager::ShowKeepPlayingLayer(PopupKeepPlayingData data, OnDone onDone) {
  Open("ShowKeepPlayingLayer", G::Popup, {L::KeepPlayingLayer}, [data = std::move(data)](LayerGroup& g) {
    InitWith<PopupKeepPlayingData>(g, L::KeepPlayingLayer, data);
  }, std::move(onDone));
}

void LayerManager::ShowPopupPreLose(OnDone onDone) {
  // The support data is copied from the member when this method is called; a later change to the
  // member does not reach a request already queued. One group carries both layers, and each gets
  // its own set-up.
  Open("ShowPopupPreLose", G::Popup, {L::PopupPreLose, L::SupportPackLayer}, [support = _popupPreLoseSupportData](LayerGroup& g) {
    Init(g, L::PopupPreLose);
    InitWith<SupportPackLayerData>(g, L::SupportPackLayer, support);
  }, std::move(onDone));
}

void LayerManager::ShowPopupStarterPack(Action onClosePopup, OnDone onDone) {
  Open("ShowPopupStarterPack", G::Popup, {L::PopupStarterPack}, [onClosePopup = std::move(onClosePopup)](LayerGroup& g) {
    // The close action goes to the layer through InitLayer; this popup gets no InitData call.
    InitLayerWith<Action>(g, L::PopupStarterPack, onClosePopup);
  }, std::move(onDone));
}

void LayerManager::ShowPopupOfferPack(IAPCategory category, Action onClosePopup, OnDone onDone) {
  Open("ShowPopupOfferPack", G::Popup, {L::PopupOfferPack}, [category, onClosePopup = std::move(onClosePopup)](LayerGroup& g) {
    // The order of the type arguments is part of the interface: ILayerInit<IAPCategory, Action> is
    // a different type from one with the two swapped.
    InitLayerWith<IAPCategory, Action>(g, L::PopupOfferPack, category, onClosePopup);
  }, std::move(onDone));
}

void LayerManager::ShowPopupUnlockFunctionAnimLayer(eng::Ref<eng::RectTransform> targetPos, FunctionLock functionLock, OnDone onDone) {
  Open("ShowPopupUnlockFunctionAnimLayer", G::Popup, {L::PopupUnlockFunctionAnimLayer}, [targetPos, functionLock](LayerGroup& g) {
    // The target is captured as a handle rather than a raw pointer, since time may pass before the
    // set-up runs. InitLayer precedes InitData, so the target and the function are in place when
    // InitData starts.
    InitLayerWith<eng::Ref<eng::RectTransform>, FunctionLock>(g, L::PopupUnlockFunctionAnimLayer, targetPos, functionLock);
    Init(g, L::PopupUnlockFunctionAnimLayer);
  }, std::move(onDone));
}

void LayerManager::ShowPopupOfferHero(IAPCategory category, OnDone onDone) {
  Open("ShowPopupOfferHero", G::Popup, {L::PopupOfferHero}, [category](LayerGroup& g) {
    // Here InitData comes first and the category follows, the opposite of the unlock animations.
    Init(g, L::PopupOfferHero);
    InitLayerWith<IAPCategory>(g, L::PopupOfferHero, category);
  }, std::move(onDone));
}

void LayerManager::ShowPopupUnlockBattlePassAnimLayer(eng::Ref<eng::RectTransform> targetPos, OnDone onDone) {
  Open("ShowPopupUnlockBattlePassAnimLayer", G::Popup, {L::PopupUnlockBattlePassAnimLayer}, [targetPos](LayerGroup& g) {
    InitLayerWith<eng::Ref<eng::RectTransform>>(g, L::PopupUnlockBattlePassAnimLayer, targetPos);
    Init(g, L::PopupUnlockBattlePassAnimLayer);
  }, std::move(onDone));
}

void LayerManager::ShowPopup1P1OfferPack(bool isFromButton, Action onClosePopup, OnDone onDone) {
  Open("ShowPopup1P1OfferPack", G::Popup, {L::Popup1P1OfferPack}, [isFromButton, onClosePopup = std::move(onClosePopup)](LayerGroup& g) {
    Init(g, L::Popup1P1OfferPack);
    InitLayerWith<bool, Action>(g, L::Popup1P1OfferPack, isFromButton, onClosePopup);
  }, std::move(onDone));
}

void LayerManager::ShowPopupPetInfo(PopupPetInfoData data, OnDone onDone) {
  Open("ShowPopupPetInfo", G::Popup, {L::PopupPetInfo}, [data](LayerGroup& g) { InitWith<PopupPetInfoData>(g, L::PopupPetInfo, data); },
        std::move(onDone));
}

void LayerManager::ShowPopupHeroTrialLayer(const HeroBasicInfo* heroInfo, OnDone onDone) {
  // heroInfo is captured as a bare pointer, so the object must outlive the wait until the group is
  // set up, and as long as the layer keeps using it. Null is handed on unchanged.
  Open("ShowPopupHeroTrialLayer", G::Popup, {L::PopupHeroTrial}, [heroInfo](LayerGroup& g) {
    Init(g, L::PopupHeroTrial);
    InitLayerWith<const HeroBasicInfo*>(g, L::PopupHeroTrial, heroInfo);
  }, std::move(onDone));
}

void LayerManager::ShowPopupUnlockHeroWithAds(std::int32_t heroId, OnDone onDone) {
  Open("ShowPopupUnlockHeroWithAds", G::Popup, {L::PopupUnlockHeroWithAds}, [heroId](LayerGroup& g) { InitWith<std::int32_t>(g, L::PopupUnlockHeroWithAds, heroId); },
        std::move(onDone));
}

void LayerManager::ShowGrowthFundLayer(OnDone onDone) {
  // A popup group that brings the currency bar along, with its own list, in the way the root
  // screens do.
  Open("ShowGrowthFundLayer", G::Popup, {L::GrowthFundLayer, L::CurrencyLayer}, [](LayerGroup& g) {
    Init(g, L::GrowthFundLayer);
    CurrencyBar(g, {R::Gem, R::PetEgg, R::PetFeed});
  }, std::move(onDone));
}

// ---------------------------------------------------------------- built on the others

void LayerManager::ShowShopMore(UIShopTab tab) {
  // Deferred so that the game state is read on the main thread, at the moment the shop is really
  // requested.
  if (DeferToMainThread([this, tab] { ShowShopMore(tab); })) return;
  if (GameStateManager::Current() == GameState::MainMenu) {
    // The tab event is sent from the completion callback, not right after the call, because
    // ShowShopLayer merely queues the group.
    ShowShopLayer(tab, [](LayerGroup&) { GameEventBus::SetBottomBarTabActive.Invoke(BottomBarTabType::Shop, false); });
  } else {
    // tab has no effect outside the main menu: the in-game shop opens on its Default tab.
    ShowShopInGameLayer();
  }
}

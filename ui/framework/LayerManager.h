#pragma once
// The one way screens and popups are shown and closed. Callers use a named show operation
// of the catalogue (LayerManagerCatalogue.cpp); each fills its one cached request and queues
// it. Requests are worked off strictly one at a time: the group's layers are made (or
// reused), given their data, sorted above everything stacked and shown; a request takes at
// least three frames. CloseLastLayerGroup closes the top group at once and brings back what
// it covered. CloseLayerGroupOf closes one layer's own group: at once when it is on top,
// otherwise as soon as the groups above it are gone, so a timed close never takes a popup
// the player opened meanwhile.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "ui/framework/LayerGroup.h"
#include "ui/framework/LayerPreloadData.h"
#include "ui/framework/ShowLayerGroupData.h"
#include "ui/screens/currency/PopupRefillHeartData.h"
#include "ui/screens/currency/PopupRewardLayerData.h"
#include "ui/screens/endgame/PopupKeepPlayingData.h"
#include "ui/screens/endgame/UIEndGameData.h"
#include "ui/screens/heroes/PopupPetInfoData.h"
#include "ui/screens/heroes/ShowSquadLayerData.h"
#include "ui/screens/popups/PopupConfirmLayerData.h"
#include "ui/screens/popups/PopupFeedbackData.h"
#include "ui/screens/shop/SupportPackLayerData.h"
#include "ui/screens/shop/UIShopTab.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng
struct LayerReferenceSO;
struct HeroBasicInfo;
enum class FunctionLock : std::int32_t;
enum class ChallengeMode : std::int32_t;

class LayerManager : public MonoSingleton<LayerManager> {
 public:
  using Action = std::function<void()>;
  using OnDone = std::function<void(LayerGroup&)>;

  // Initial capacity of the manager's collections (they grow past it).
  static inline std::int32_t LimitLayer = 64;

  // The layer root's canvas group (may be unset).
  eng::Ref<eng::CanvasGroup> canvasGroup;
  // The bottom group is a root that CloseLastLayerGroup never closes.
  bool hasLayerRoot = true;
  // Where layers made from templates go; the manager's own rectangle when unset.
  eng::Ref<eng::RectTransform> layerParent;
  // Layer type to template; the first loaded reference asset when unset.
  std::shared_ptr<LayerReferenceSO> layerReferenceSO;
  // Layers that already live in the scene (the first row of a type wins).
  std::vector<LayerPreloadData> layerPreload;
  // Distance between the sort-order bases of successive groups; positive.
  std::int32_t spaceBetweenLayer = 100;
  // A pass over the queue is running.
  bool IsShowing = false;

  static void Fields(eng::FieldTable<LayerManager>& t);
  // The live manager, or null; never creates one.
  static LayerManager* Existing();
  void Awake() override;
  void OnValidate() override;
  bool WantsUpdate() const override { return false; }

  // ---- the stack (any thread: a call from another thread moves to the main thread first)
  void ShowGroupLayerAsync(ShowLayerGroupDataPtr request);
  void CloseLastLayerGroup();
  void CloseAllLayerGroups();
  // Closes the topmost stacked group holding `layerType`: now when it is the top group, else
  // when it next becomes the top group (dropped if that group leaves the stack another way
  // first, or is shown again). A bottom root is never closed. False when no stacked group
  // holds the type.
  bool CloseLayerGroupOf(LayerType layerType);
  // Groups waiting to be closed once they are back on top.
  std::size_t PendingCloseCount() const { return closeWhenOnTop_.size(); }
  std::set<LayerType> GetShowingLayerTypes() const { return stackedLayerTypes_; }
  std::set<LayerType> GetLastGroupShowingLayerTypes() const;
  LayerBase* GetLayerBase(LayerType layerType) const;
  // The type can be shown: it lives in the scene or has a template. A road to a screen that
  // is not built yet (no template) stays out of sight while this is false, so it comes back
  // by itself once the screen's template is listed.
  bool CanShowLayer(LayerType layerType) const;
  void CloseLayerAsync(LayerType layerType, bool force);
  void HideLayerAsync(LayerType layerType);
  // True: the layer root is shown and takes input; false: hidden and inert.
  void SetActiveLayerAll(bool active);

  // For the debug tracker and tests.
  const std::vector<ShowLayerGroupDataPtr>& GroupStack() const { return groupStack_; }
  std::size_t PendingCount() const { return pendingGroups_.size(); }
  const std::vector<LayerType>& UnstackedLayerTypes() const { return unstackedLayerTypes_; }
  const std::map<LayerType, eng::Ref<LayerBase>>& LayerInstances() const { return layerInstances_; }

  // ---- the catalogue: one cached request per operation, built at its first call
  void ShowMainMenuLayer(OnDone onDone = {});
  void ShowSelectAccountLayer(LayerGroupType groupType, OnDone onDone = {});
  void ShowShopLayer(UIShopTab tab, OnDone onDone = {});
  void ShowShopInGameLayer(OnDone onDone = {});
  void ShowShopMore(UIShopTab tab);
  void ShowPopupFeedbackLayer(PopupFeedbackData data, OnDone onDone = {});
  void ShowPopupFeedbackLayer(const std::string& content, const std::string& title, OnDone onDone = {});
  void ShowPopupNoAds();
  void ShowPopupNoInternet();
  void ShowPopupConfirmLayer(std::shared_ptr<PopupConfirmLayerData> data, OnDone onDone = {});
  void ShowPopupNotifyLayer(const std::string& content, OnDone onDone = {});
  void ShowPopupLastChange(Action okAction, Action cancelAction);
  void ShowBannerAdsLayer(OnDone onDone = {});
  void ShowPopupRewardLayer(PopupRewardLayerData data, OnDone onDone = {});
  void ShowPopupRefillHeartLayer(PopupRefillHeartData data, OnDone onDone = {});
  void ShowSettingMainMenuLayer(OnDone onDone = {});
  void ShowSettingLanguageLayer(OnDone onDone = {});
  void ShowSettingInGameLayer(OnDone onDone = {});
  void ShowPopupRemoveAds(OnDone onDone = {});
  void ShowBannerSeparateAds(LayerGroupType groupType, OnDone onDone = {});
  void ShowMaintainInternetLayer(LayerGroupType groupType, OnDone onDone = {});
  void ShowPopupStarterPack(Action onClosePopup, OnDone onDone = {});
  void ShowPopupDailyGift(OnDone onDone = {});
  void ShowPopupProfileLayer(OnDone onDone = {});
  void ShowPopupEditNickName(OnDone onDone = {});
  void ShowPopupRatingLayer(OnDone onDone = {});
  void ShowGamePlayLayer(OnDone onDone = {});
  void ShowEndGameLayer(UIEndGameData data, OnDone onDone = {});
  void ShowDifficultyWarningLayer(OnDone onDone = {});
  void ShowKeepPlayingLayer(PopupKeepPlayingData data, OnDone onDone = {});
  void ShowPopupPreLose(OnDone onDone = {});
  void ShowPreviewNewRaceLayer(OnDone onDone = {});
  void ShowCapacityBar(OnDone onDone = {});
  void ShowTimeLineLayer(bool isFromEndGame, OnDone onDone = {});
  void ShowPopupOfferPack(IAPCategory category, Action onClosePopup, OnDone onDone = {});
  void ShowGamePlayTutorialLayer(OnDone onDone = {});
  void ShowPopupUnlockFunctionAnimLayer(eng::Ref<eng::RectTransform> targetPos, FunctionLock functionLock, OnDone onDone = {});
  void ShowPopupRefillGemLayer(OnDone onDone = {});
  void ShowPopupPremiumOfferPack(OnDone onDone = {});
  void ShowHeroLayer(OnDone onDone = {});
  void ShowPopupEnergyJar(OnDone onDone = {});
  void ShowHeroTutorialManager(OnDone onDone = {});
  void ShowPopupOfferHero(IAPCategory category, OnDone onDone = {});
  void ShowBattlePassLayer(OnDone onDone = {});
  void ShowPopupBattlePassActive(OnDone onDone = {});
  void ShowPopupUnlockBattlePassAnimLayer(eng::Ref<eng::RectTransform> targetPos, OnDone onDone = {});
  void ShowPopup1P1OfferPack(bool isFromButton, Action onClosePopup, OnDone onDone = {});
  void ShowPopupSpecialOfferPack(OnDone onDone = {});
  void ShowPopupAdsIntroduction(OnDone onDone = {});
  void ShowChallengeLayer(OnDone onDone = {});
  void ShowWaveDefenseUpgradeLayer(OnDone onDone = {});
  void ShowPopupChallengeTicketShop(OnDone onDone = {});
  void ShowEndChallengeMatchLayer(UIEndGameData data, OnDone onDone = {});
  void ShowPopupBuyChallengeToken(OnDone onDone = {});
  void ShowChallengeGameplayLayer(ChallengeMode challengeMode, OnDone onDone = {});
  void ShowPopupNewBPSeason(OnDone onDone = {});
  void ShowSquadLayer(std::shared_ptr<ShowSquadLayerData> data, OnDone onDone = {});
  void ShowPopupPetInfo(PopupPetInfoData data, OnDone onDone = {});
  void ShowPopupPetStats(OnDone onDone = {});
  void ShowPopupOfferPetSlot(OnDone onDone = {});
  void ShowPopupSummonPetInfo(OnDone onDone = {});
  void ShowShopPetLayer(OnDone onDone = {});
  void ShowTowerAttackUpgradeLayer(OnDone onDone = {});
  void ShowPopupPetOffer(OnDone onDone = {});
  void ShowPopupSummonPetReward(std::map<std::int32_t, std::int32_t> summonDatas, OnDone onDone = {});
  void ShowArenaPassLayer(OnDone onDone = {});
  void ShowPopupArenaPassActive(OnDone onDone = {});
  void ShowPopupHeroTrialLayer(const HeroBasicInfo* heroInfo, OnDone onDone = {});
  void ShowPopupUnlockHeroWithAds(std::int32_t heroId, OnDone onDone = {});
  void ShowGrowthFundLayer(OnDone onDone = {});

  // The guards of two popups, set from the call until one frame after the popup is shown.
  bool refillHeartOpening = false;
  bool buyChallengeTokenOpening = false;
  // Given to the pre-lose popup's support-pack layer.
  SupportPackLayerData _popupPreLoseSupportData{{IAPCategory::Gem1000, IAPCategory::Gem3300}};

  // The cached request of a catalogue operation by its name ("ShowMainMenuLayer"), null
  // before its first call.
  ShowLayerGroupDataPtr CachedRequest(const std::string& operation) const;

 private:
  // The show pipeline.
  eng::Task<void> RunPass();
  eng::Task<void> ShowPipeline(ShowLayerGroupDataPtr request);
  eng::Task<void> RaiseCloseLayerGroup(ShowLayerGroupDataPtr request);
  void ReportFailure(const ShowLayerGroupData& request, const std::string& what);
  LayerGroup InitLayerGroup(const ShowLayerGroupData& request);
  LayerBase* InitLayerBase(LayerType layerType);
  void HideLayerRequired(const ShowLayerGroupData& request);
  void CloseAllLayerExist(const ShowLayerGroupData& request);
  void CloseOtherLayerOver(const ShowLayerGroupData& request);
  std::optional<std::int32_t> GetGroupLayerProjectId(const ShowLayerGroupData& request) const;
  void HideAllLayerExist(const ShowLayerGroupData& request);
  void CloseAllPopupExist(const ShowLayerGroupData& request);
  void SetSortingLayer(LayerGroup& group);
  std::int32_t GetBestLayerSorting(const LayerGroup& group) const;
  LayerBase* Live(LayerType layerType) const;
  void PopTopGroup();
  // Forgets marks of groups no longer stacked, then closes marked groups that are on top.
  void SettleCloseMarks();
  void ForgetStaleCloseMarks();

  // The catalogue's shared steps: build the cached request once, set its callbacks, queue it.
  using Setup = std::function<void(LayerGroup&)>;
  ShowLayerGroupDataPtr& Cached(const char* operation, LayerGroupType groupType, std::vector<LayerType> layers);
  void Queue(const char* operation, ShowLayerGroupDataPtr& request, Setup setup, OnDone onDone, Action onFailed = {});
  void Open(const char* operation, LayerGroupType groupType, std::vector<LayerType> layers, Setup setup, OnDone onDone,
            Action onFailed = {});
  // Off the main thread: posts `call` to it (dropped if this manager dies first); true when posted.
  bool DeferToMainThread(std::function<void()> call);

  std::map<LayerType, eng::Ref<LayerBase>> layerInstances_;
  std::set<LayerType> stackedLayerTypes_;
  std::vector<ShowLayerGroupDataPtr> groupStack_;
  std::deque<ShowLayerGroupDataPtr> pendingGroups_;
  std::vector<LayerType> unstackedLayerTypes_;
  ShowLayerGroupDataPtr inFlight_;
  std::set<ShowLayerGroupDataPtr> closeWhenOnTop_;
  std::map<std::string, ShowLayerGroupDataPtr, std::less<>> cachedRequests_;
};

/*
 * Works show requests off one at a time in a coroutine and keeps the stack of groups that decides
 * what is closed, hidden, sorted and brought back. ShowGroupLayerAsync queues a request and starts
 * RunPass unless one is running; RunPass sends each through ShowPipeline, which makes the layers,
 * applies the hiding rules, then sorts and stacks the group. groupStack_ holds the requests in
 * order and stackedLayerTypes_ their layer types, so a change to one usually needs a change to the
 * other. CloseLastLayerGroup and the close marks pop at once through PopTopGroup, so the stack can
 * change while a request waits for a frame.
 */
#include "ui/framework/LayerManager.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/framework/UI_Utility.h"

void LayerManager::Fields(eng::FieldTable<LayerManager>& t) {
  // layerReferenceSO is not in this list; Awake looks it up when nothing has set it by then.
  ENG_FIELD_LIST(t, canvasGroup, hasLayerRoot, layerParent, layerPreload, spaceBetweenLayer);
}

void LayerManager::OnValidate() {
  if (spaceBetweenLayer <= 0) throw eng::FieldError("LayerManager: spaceBetweenLayer must be positive");
}

void LayerManager::Awake() {
  MonoSingleton::Awake();
  // A manager that is not the registered instance stops here and takes no layers or templates.
  if (!IsRegisteredInstance()) return;
  // Requests from other threads are posted to this World's main-thread queue.
  eng::EnsureTaskScheduler();
  if (!layerParent) layerParent = dynamic_cast<eng::RectTransform*>(transform());
  if (!layerReferenceSO) {
    try {
      layerReferenceSO = eng::World::Current().Service<ConfigService>().FirstLoaded<LayerReferenceSO>();
    } catch (const std::exception& e) {
      // Scene layers still show; layers made from templates are left out of their groups.
      eng::Log::Error("layer manager: no layer templates: {}", e.what());
    }
  }
  // A row without a layer is passed over, so a later row of the same type can still fill the
  // entry.
  for (const auto& row : layerPreload)
    if (row.layerBase && !layerInstances_.count(row.layerType)) layerInstances_[row.layerType] = row.layerBase;
}

LayerManager* LayerManager::Existing() {
  if (eng::World::CurrentOrNull() == nullptr) return nullptr;
  return eng::FindFirstObjectByType<LayerManager>();
}

// Null covers both a type that never had a layer and one whose layer is gone. The stale map entry
// may stay, because InitLayerBase overwrites it when it makes a new layer.
LayerBase* LayerManager::Live(LayerType layerType) const {
  auto it = layerInstances_.find(layerType);
  return it == layerInstances_.end() ? nullptr : it->second.Get();
}

LayerBase* LayerManager::GetLayerBase(LayerType layerType) const { return Live(layerType); }

bool LayerManager::CanShowLayer(LayerType layerType) const {
  if (Live(layerType) != nullptr) return true;
  return layerReferenceSO && layerReferenceSO->LayerBaseDictionary().count(layerType) != 0;
}

std::set<LayerType> LayerManager::GetLastGroupShowingLayerTypes() const {
  if (groupStack_.empty()) return {};
  const auto& types = groupStack_.back()->LayerTypes;
  return {types.begin(), types.end()};
}

void LayerManager::CloseLayerAsync(LayerType layerType, bool force) {
  if (LayerBase* layer = Live(layerType)) layer->CloseLayerAsync(force);
}

void LayerManager::HideLayerAsync(LayerType layerType) {
  if (LayerBase* layer = Live(layerType)) layer->HideLayerAsync();
}

void LayerManager::SetActiveLayerAll(bool active) {
  if (canvasGroup) UI_Utility::SetActive(canvasGroup, active);
}

// ---------------------------------------------------------------- the queue

bool LayerManager::DeferToMainThread(std::function<void()> call) {
  if (eng::IsMainThread()) return false;
  // The call captures a raw manager pointer, so the lifetime token is checked on the main thread
  // just before it runs.
  eng::MainThreadQueue::Post([life = Lifetime(), call = std::move(call)] {
    if (!life.expired()) call();
  });
  return true;
}

void LayerManager::ShowGroupLayerAsync(ShowLayerGroupDataPtr request) {
  if (!request) return;
  if (DeferToMainThread([this, request] { ShowGroupLayerAsync(request); })) return;
  pendingGroups_.push_back(std::move(request));
  // The running pass checks the queue again after each request and will reach this one. A second
  // pass would interleave two requests over the same stack.
  if (IsShowing) return;
  IsShowing = true;
  eng::StartTask(this, RunPass());
}

eng::Task<void> LayerManager::RunPass() {
  while (!pendingGroups_.empty()) {
    ShowLayerGroupDataPtr request = pendingGroups_.front();
    pendingGroups_.pop_front();
    inFlight_ = request;
    std::string failure;
    try {
      co_await ShowPipeline(request);
    } catch (const eng::OperationCanceled&) {
      // Cancellation ends the whole pass, unlike a failure. Requests still queued stay there, and
      // clearing IsShowing lets the next ShowGroupLayerAsync start a pass that takes them first.
      inFlight_.reset();
      IsShowing = false;
      throw;
    } catch (...) {
      failure = eng::DescribeFailure(std::current_exception());
    }
    inFlight_.reset();
    // A failing request is dropped; the ones behind it still show.
    if (!failure.empty()) {
      ReportFailure(*request, failure);
      // The action is taken off the request before it runs, so it runs at most once and may set a
      // new one on the same request. The explicit null is needed because a moved-from
      // std::function has no specified content.
      if (auto failed = std::move(request->OnShowFailed)) {
        request->OnShowFailed = nullptr;
        try {
          failed();
        } catch (...) {
          eng::Log::Error("layer group {}: its failure action failed: {}", request->ID,
                          eng::DescribeFailure(std::current_exception()));
        }
      }
    }
  }
  IsShowing = false;
}

void LayerManager::ReportFailure(const ShowLayerGroupData& request, const std::string& what) {
  std::string types;
  for (LayerType t : request.LayerTypes) {
    if (!types.empty()) types += ", ";
    types += eng::EnumName(t);
  }
  const std::string message = "layer group " + std::to_string(request.ID) + " (" + types + ") failed to show";
  eng::Log::Error("{}: {}", message, what);
  eng::CrashReports::Report(message, what);
  // A guard held for a request that never completes would block its popup for good.
  if (&request == CachedRequest("ShowPopupRefillHeartLayer").get()) refillHeartOpening = false;
  if (&request == CachedRequest("ShowPopupBuyChallengeToken").get()) buyChallengeTokenOpening = false;
}

// Three frame waits split the work: build, give data, show, report completion. Layers may go away
// during a wait, which the group tolerates by skipping them. A throw at any step ends this request
// only, and RunPass handles it.
eng::Task<void> LayerManager::ShowPipeline(ShowLayerGroupDataPtr request) {
  LayerGroup group = InitLayerGroup(*request);
  auto afterBuild = eng::NextFrame();
  co_await afterBuild;
  // The callback is copied first, so it stays alive even if the request's own callback is replaced
  // while it runs.
  if (auto init = request->OnInitData) init(group);
  auto afterInit = eng::NextFrame();
  co_await afterInit;
  // A group shown again is no longer due to close. Marked groups due now close before the
  // hiding step: closed after it, their re-show would bring back what this request hides.
  closeWhenOnTop_.erase(request);
  SettleCloseMarks();
  HideLayerRequired(*request);
  // Groups the hiding step closed take their marks with them; a marked group it uncovered
  // now lies under this request and closes when it is back on top.
  ForgetStaleCloseMarks();
  // Sorting comes before the push below, so the holder count and the base order are worked out
  // from the groups that were already stacked.
  SetSortingLayer(group);
  if (request->AddToStack) {
    groupStack_.push_back(request);
    stackedLayerTypes_.insert(request->LayerTypes.begin(), request->LayerTypes.end());
  } else if (!request->FixedLayer) {
    // A group with FixedLayer set and AddToStack unset enters neither list, so the hiding steps do
    // not close or hide it on its own account.
    unstackedLayerTypes_.insert(unstackedLayerTypes_.end(), request->LayerTypes.begin(), request->LayerTypes.end());
  }
  if (request->DisplayImmediately) group.ShowGroupAsync();
  // Shown: from here its layers answer for their own close.
  request->OnShowFailed = nullptr;
  auto afterShow = eng::NextFrame();
  co_await afterShow;
  // A throw here is still reported by RunPass, but the group stays stacked and shown, and no
  // failure action runs because it was cleared above.
  if (auto done = request->OnShowComplete) done(group);
}

LayerGroup LayerManager::InitLayerGroup(const ShowLayerGroupData& request) {
  LayerGroup group;
  // A type with neither a live layer nor a usable template is left out of the group, though it
  // stays in the request's LayerTypes. A type listed twice makes AddLayer throw, which fails the
  // request.
  for (LayerType type : request.LayerTypes)
    if (LayerBase* layer = InitLayerBase(type)) group.AddLayer(type, layer);
  return group;
}

LayerBase* LayerManager::InitLayerBase(LayerType layerType) {
  if (LayerBase* live = Live(layerType)) return live;
  if (!layerReferenceSO) return nullptr;
  auto t = layerReferenceSO->GetLayerBase(layerType);
  if (!t) return nullptr;
  eng::Ref<eng::GameObject> go = eng::Instantiate(*t, layerParent ? static_cast<eng::Transform*>(layerParent.Get()) : transform());
  if (!go) return nullptr;
  auto* layer = go->GetComponent<LayerBase>();
  if (layer == nullptr) {
    eng::Log::Error("layer {}: template '{}' has no layer on its root", eng::EnumName(layerType), t->source());
    // The copy is destroyed and not recorded in layerInstances_, so a later request tries the
    // template again.
    eng::Object::Destroy(go.Get());
    return nullptr;
  }
  layerInstances_[layerType] = layer;
  return layer;
}

// ---------------------------------------------------------------- closing and hiding for a request

void LayerManager::HideLayerRequired(const ShowLayerGroupData& request) {
  // A Notify group stays only until the next request.
  std::vector<LayerType> unstacked;
  unstacked.swap(unstackedLayerTypes_);
  for (LayerType type : unstacked) CloseLayerAsync(type, false);
  if (request.CloseAllOtherLayer) {
    // This empties the stack, so the narrower flags below would have nothing left to act on.
    CloseAllLayerExist(request);
    return;
  }
  if (request.CloseOtherLayerOver) CloseOtherLayerOver(request);
  if (request.HideAllOtherLayer) HideAllLayerExist(request);
  if (request.CloseAllPopup) CloseAllPopupExist(request);
}

namespace {
bool Names(const ShowLayerGroupData& request, LayerType type) {
  return std::find(request.LayerTypes.begin(), request.LayerTypes.end(), type) != request.LayerTypes.end();
}
}  // namespace

void LayerManager::CloseAllLayerExist(const ShowLayerGroupData& request) {
  for (LayerType type : stackedLayerTypes_)
    if (!Names(request, type)) CloseLayerAsync(type, true);
  // The request's own types are dropped as well, although their layers stay open; ShowPipeline
  // adds them back when the request is stacked.
  groupStack_.clear();
  stackedLayerTypes_.clear();
}

std::optional<std::int32_t> LayerManager::GetGroupLayerProjectId(const ShowLayerGroupData& request) const {
  // Searches from the top. A request shown again matches by id; a different one matches only when
  // its types are the same in the same order, so A, B does not match B, A.
  for (auto it = groupStack_.rbegin(); it != groupStack_.rend(); ++it)
    if ((*it)->ID == request.ID || (*it)->LayerTypes == request.LayerTypes) return (*it)->ID;
  return std::nullopt;
}

void LayerManager::CloseOtherLayerOver(const ShowLayerGroupData& request) {
  const std::optional<std::int32_t> found = GetGroupLayerProjectId(request);
  if (!found) return;
  const std::int32_t id = *found;
  std::vector<LayerType> collected;
  // Unwinds down to the matching group, which is then popped too because the request takes its
  // place. With ids 1, 2, 5, 7 and a match on 2, the loop pops 7 and 5, the step after it pops 2,
  // and 1 remains.
  while (!groupStack_.empty() && groupStack_.back()->ID != id) {
    auto& types = groupStack_.back()->LayerTypes;
    collected.insert(collected.end(), types.begin(), types.end());
    groupStack_.pop_back();
  }
  if (!groupStack_.empty()) {
    auto& types = groupStack_.back()->LayerTypes;
    collected.insert(collected.end(), types.begin(), types.end());
    groupStack_.pop_back();
  }
  std::vector<LayerType> closed;
  for (LayerType type : collected)
    if (!Names(request, type)) {
      CloseLayerAsync(type, false);
      closed.push_back(type);
    }
  for (LayerType type : closed) stackedLayerTypes_.erase(type);
}

void LayerManager::HideAllLayerExist(const ShowLayerGroupData& request) {
  // Hidden types stay in the set and their groups on the stack; PopTopGroup relies on that to
  // bring them back.
  for (LayerType type : stackedLayerTypes_)
    if (!Names(request, type)) HideLayerAsync(type);
}

void LayerManager::CloseAllPopupExist(const ShowLayerGroupData& request) {
  std::vector<LayerType> collected;
  for (auto& g : groupStack_) {
    if (g->LayerGroupType != LayerGroupType::Popup) continue;
    for (LayerType type : g->LayerTypes)
      if (!Names(request, type)) collected.push_back(type);
  }
  // With no foreign popup layer the popup groups stay stacked. Otherwise every popup group is
  // dropped, even one that shares a type with the request, while that shared layer stays open.
  if (collected.empty()) return;
  for (LayerType type : collected) CloseLayerAsync(type, true);
  for (LayerType type : collected) stackedLayerTypes_.erase(type);
  std::erase_if(groupStack_, [](const ShowLayerGroupDataPtr& g) { return g->LayerGroupType == LayerGroupType::Popup; });
}

// ---------------------------------------------------------------- sorting

std::int32_t LayerManager::GetBestLayerSorting(const LayerGroup& group) const {
  const std::vector<LayerType> own = group.LayerTypes();
  std::int32_t best = 0;
  for (LayerType type : stackedLayerTypes_) {
    // The group's own layers are left out, or a group shown again would climb above its own old
    // level each time.
    if (std::find(own.begin(), own.end(), type) != own.end()) continue;
    if (LayerBase* layer = Live(type)) best = std::max(best, layer->GetSortingOrder());
  }
  // Integer division rounds down to a multiple of the spacing, then one step is added. With a
  // spacing of 100, a best of 203 gives 200 + 100 = 300, so the group's layers start at 301; with
  // nothing stacked the base is 100. A spacing of zero would divide by zero, which OnValidate
  // rules out.
  return best / spaceBetweenLayer * spaceBetweenLayer + spaceBetweenLayer;
}

void LayerManager::SetSortingLayer(LayerGroup& group) {
  // A layer kept open through a root or a dropped popup group still holds that group's
  // level; without this, the level stays on its stack and every later base climbs past it.
  for (LayerType type : group.LayerTypes()) {
    std::size_t holders = 0;
    for (auto& g : groupStack_) holders += Names(*g, type);
    if (LayerBase* layer = Live(type)) layer->TrimSortOrders(holders);
  }
  group.SetSortOrder(GetBestLayerSorting(group));
  // The in-run settings draws at 910 whatever its group's base: the manager must know it, or
  // the popups it opens (keep playing, refill hearts) would sort beneath it, out of reach.
  LayerBase* settings = nullptr;
  if (group.GetLayerBase(LayerType::SettingIngameLayer, settings)) settings->RaiseSavedOrder(LayerBase::kInGameSettingOrder);
}

// ---------------------------------------------------------------- closing the top group

void LayerManager::CloseLastLayerGroup() {
  if (groupStack_.empty()) return;
  if (groupStack_.size() == 1 && hasLayerRoot) return;
  PopTopGroup();
  // The pop may have uncovered a group that was marked earlier, which is now due to close.
  SettleCloseMarks();
}

bool LayerManager::CloseLayerGroupOf(LayerType layerType) {
  // From another thread, true means only that the call was posted; whether a group holds the type
  // is found out later on the main thread.
  if (DeferToMainThread([this, layerType] { CloseLayerGroupOf(layerType); })) return true;
  auto own = std::find_if(groupStack_.rbegin(), groupStack_.rend(),
                          [&](const ShowLayerGroupDataPtr& g) { return Names(*g, layerType); });
  if (own == groupStack_.rend()) return false;
  // The mark is set even for the top group, so one path serves both cases: SettleCloseMarks closes
  // it at once if it is on top and otherwise leaves the mark waiting.
  closeWhenOnTop_.insert(*own);
  SettleCloseMarks();
  return true;
}

void LayerManager::ForgetStaleCloseMarks() {
  std::erase_if(closeWhenOnTop_, [&](const ShowLayerGroupDataPtr& marked) {
    return std::find(groupStack_.begin(), groupStack_.end(), marked) == groupStack_.end();
  });
}

void LayerManager::SettleCloseMarks() {
  ForgetStaleCloseMarks();
  // Closes a run of marked groups in one go: with groups 1, 4, 6 stacked and 4 marked, closing 6
  // also closes 4.
  while (!groupStack_.empty() && closeWhenOnTop_.count(groupStack_.back())) {
    // Erased before the root check, so a bottom root loses its mark instead of keeping it for
    // good.
    closeWhenOnTop_.erase(groupStack_.back());
    if (groupStack_.size() == 1 && hasLayerRoot) break;
    PopTopGroup();
  }
}

void LayerManager::PopTopGroup() {
  ShowLayerGroupDataPtr request = groupStack_.back();
  // Popped before its layers are closed, so stillStacked looks only at the groups that remain.
  groupStack_.pop_back();
  auto stillStacked = [&](LayerType type) {
    for (auto& g : groupStack_)
      if (Names(*g, type)) return true;
    return false;
  };
  for (LayerType type : request->LayerTypes) {
    if (LayerBase* layer = Live(type)) {
      layer->CloseLayerAsync(false);
      // A layer still active after the close call keeps its type in the set, so
      // GetBestLayerSorting goes on placing new groups above it.
      if (!layer->IsActive()) stackedLayerTypes_.erase(type);
    } else if (!stillStacked(type)) {
      // A type that never had a layer must not read as showing once its group is gone.
      stackedLayerTypes_.erase(type);
    }
  }
  // Bring back what a full-screen group hid, down to the first Root or FullScreen group.
  for (auto it = groupStack_.rbegin(); it != groupStack_.rend(); ++it) {
    // With a Root, a FullScreen and a Popup group left, the popup and the full-screen group are
    // shown again and the root beneath them is not touched.
    for (LayerType type : (*it)->LayerTypes)
      if (LayerBase* layer = Live(type)) layer->ShowLayerWithoutEvent();
    if ((*it)->LayerGroupType == LayerGroupType::Root || (*it)->LayerGroupType == LayerGroupType::FullScreen) break;
  }
  eng::StartTask(this, RaiseCloseLayerGroup(std::move(request)));
}

eng::Task<void> LayerManager::RaiseCloseLayerGroup(ShowLayerGroupDataPtr request) {
  auto wait = eng::NextFrame();
  co_await wait;
  // Listeners get a raw pointer. The coroutine's own parameter keeps the request alive for the
  // call, although the group left the stack a frame earlier.
  GameEventBus::OnCloseLayerGroup.Invoke(request.get());
}

// The loop ends because the root guard applies only to a stack of one, so each call pops at least
// one group. Requests still in the queue are not touched and show afterwards.
void LayerManager::CloseAllLayerGroups() {
  while (groupStack_.size() > 1) CloseLastLayerGroup();
}

/*
 * Opens the shop on a chosen section, or shows a lock text in its place while the shop is locked.
 * InitData sizes the panel, stores the tab and picks the shop or lock group; ShowLayerAsync then
 * uses that tab, so it has to come second. Showing lets listeners refresh, rewinds the list, turns
 * the 3D view off and scrolls; closing restores the view. IsShowing pairs the two, so a repeated
 * show or close raises no second event.
 */
#include "ui/screens/shop/UIShopLayer.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/UiTweens.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/camera/CameraManager.h"
#include "ui/framework/UI_Utility.h"

void UIShopLayer::Fields(eng::FieldTable<UIShopLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, scrollRect, closeButton, panelRectTransform, packShopTitle, panelCanvasGroup, contentRectTransform,
                 tabPositionsY, shopTitleHolders, lockCanvasGroup, lockText);
}

void UIShopLayer::CaptureBaseHeight() {
  // Once, before the first resize: the layer stack may hand the data before the layer wakes.
  if (baseCaptured_ || !panelRectTransform) return;
  // InitData later shrinks the panel, so a second measurement would lose the bar again: 1920
  // becomes 1737, then 1554.
  baseCaptured_ = true;
  panelBaseHeight = panelRectTransform->rect().height;
  // A template built inactive may have no parent size yet: a panel with its anchors together
  // vertically is as tall as its own size.
  if (panelBaseHeight <= 0.f && panelRectTransform->anchorMin().y == panelRectTransform->anchorMax().y)
    panelBaseHeight = panelRectTransform->sizeDelta().y;
}

void UIShopLayer::Awake() {
  CaptureBaseHeight();
  GameEventBus::CancelIgnoreLastPackShop.Add(this, &UIShopLayer::CancelIgnoreLastPackShop);
}

void UIShopLayer::OnDestroy() {
  GameEventBus::CancelIgnoreLastPackShop.Remove(this, &UIShopLayer::CancelIgnoreLastPackShop);
}

void UIShopLayer::InitData(UIShopData data, bool showBottomBar, UIShopTab tab) {
  LayerBase::InitData();
  CaptureBaseHeight();
  if (closeButton) closeButton->gameObject()->SetActive(data.ShopFullScreen);
  if (panelRectTransform)
    panelRectTransform->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                                  showBottomBar ? panelBaseHeight - kBottomBarHeight : panelBaseHeight);
  currentTab = tab;
  ConfigHolder* holder = ConfigHolder::Instance();
  const bool unlocked = holder && holder->IsShopUnlocked();
  // The two groups get opposite states; a missing configuration counts as locked.
  UI_Utility::SetActive(panelCanvasGroup.Get(), unlocked);
  UI_Utility::SetActive(lockCanvasGroup.Get(), !unlocked);
  WriteLockText();
}

void UIShopLayer::WriteLockText() {
  if (!lockText) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  const LockFunctionData* lock = holder ? holder->GetLockFunctionData(FunctionLock::Shop) : nullptr;
  if (!lock) return;
  const auto& record = DataManager::PlayerData;
  const int timeline = record && record->LevelSaveData ? record->LevelSaveData->TimeLineIdDisplay : 0;
  const std::string shop = TextUtility::GetI2("shop");
  std::string when;
  // With a lock at timeline 3, a player on timeline 1 is told the timeline, while one already on 3
  // is told the era within it. No level data counts as timeline 0.
  if (timeline >= lock->TimeLineUnlock) when = TextUtility::GetI2(holder->GetEraName(lock->TimeLineUnlock, lock->EraUnlock));
  else when = TextUtility::GetI2Format("ui_mainmenu_timeline", {lock->TimeLineUnlock});
  lockText->SetText(TextUtility::GetI2Format("ui_unlock_feature", {shop, when}));
}

void UIShopLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  if (IsShowing) return;
  IsShowing = true;
  // Raised before the scroll, as listeners may change sale tags and sizes that the search and the
  // position below depend on.
  OnShowLayerAsync.Invoke();
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.f);
  // No 3D camera renders behind the shop; the current placement is kept for the close.
  if (CameraManager* camera = eng::FindFirstObjectByType<CameraManager>())
    camera->ShowCameraPlacement(CameraPlacement::None, false);
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->IsShopUnlocked() || currentTab == UIShopTab::Default) return;
  // The first title in list order with an active sale tag wins; with none the list stays at the
  // top.
  if (currentTab == UIShopTab::Sales) {
    for (const auto& holderRef : shopTitleHolders)
      if (ShopTitleHolder* title = holderRef.Get(); title && title->IsSaleTagActive()) {
        ScrollTo(title->GetTitleRectTransform());
        return;
      }
    return;
  }
  auto it = tabPositionsY.find(currentTab);
  if (it != tabPositionsY.end() && it->second) ScrollTo(it->second.Get());
}

float UIShopLayer::CalculateScrollPositionForChild(eng::RectTransform* child) {
  if (!child || !contentRectTransform || !scrollRect) return 0.f;
  // Brings the layout up to date first, since the corners and heights read below would otherwise
  // be those of the last pass.
  eng::LayoutRebuilder::ForceRebuildLayoutImmediate(contentRectTransform.Get());
  eng::RectTransform* view = scrollRect->viewRect();
  const float viewportHeight = view ? view->rect().height : 0.f;
  const float contentHeight = contentRectTransform->rect().height;
  // The child's top edge in the content's space.
  const auto corners = child->GetWorldCorners();
  const eng::Vector3 top = contentRectTransform->InverseTransformPoint(corners[1]);
  // With a viewport of 1000, content of 5000 and a top edge at -2000 this gives 150 + 2000 - 350 =
  // 1800, within the limits of 0 and 4000.
  const float position = 0.15f * viewportHeight - top.y - 350.f;
  // Content shorter than the viewport would make the upper limit negative, and std::clamp needs it
  // no lower than the first; content of 800 in a viewport of 1000 gives 0.
  return std::clamp(position, 0.f, std::max(0.f, contentHeight - viewportHeight));
}

void UIShopLayer::ScrollTo(eng::RectTransform* child) {
  if (!child || !contentRectTransform) return;
  const float y = CalculateScrollPositionForChild(child);
  const eng::Vector2 at = contentRectTransform->anchoredPosition();
  contentRectTransform->SetAnchoredPosition(eng::Vector2(at.x, y));
}

void UIShopLayer::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  if (!IsShowing) return;
  if (CameraManager* camera = eng::FindFirstObjectByType<CameraManager>())
    camera->ShowCameraPlacement(CameraManager::CurrentCameraPlacement, true);
  IsShowing = false;
  OnCloseLayerAsync.Invoke();
}

void UIShopLayer::CancelIgnoreLastPackShop() {
  if (!packShopTitle || !contentRectTransform) return;
  const eng::Vector2 at = contentRectTransform->anchoredPosition();
  // A title at -1200 sends the content to 1200. The link ties the half-second move to the layer.
  const float target = std::fabs(packShopTitle->anchoredPosition().y);
  eng::UiTween::AnchorPos(contentRectTransform.Get(), eng::Vector2(at.x, target), 0.5f)
      .SetEase(eng::Ease::Linear)
      .SetLink(this);
}

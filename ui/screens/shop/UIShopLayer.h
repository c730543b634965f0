#pragma once
// The shop screen: one vertical list of sections (remove ads, bundles, gems, energy, ...), each
// headed by a title, with the product cards inside. Opened by the layer stack on a tab, it
// scrolls to that tab's section. Whatever must re-check itself each time the shop opens
// (cards, titles, the lock overlay) registers on OnShowLayerAsync.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/ActionSealed.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/shop/ShopTitleHolder.h"
#include "ui/screens/shop/UIShopData.h"
#include "ui/screens/shop/UIShopTab.h"

class UIShopLayer : public LayerBase, public ILayerData<UIShopData, bool, UIShopTab> {
 public:
  // Units the panel gives up for the bottom bar when the shop opens from the main menu.
  static constexpr float kBottomBarHeight = 183.f;

  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::RectTransform> panelRectTransform;
  eng::Ref<eng::RectTransform> packShopTitle;
  eng::Ref<eng::CanvasGroup> panelCanvasGroup;
  eng::Ref<eng::RectTransform> contentRectTransform;
  std::map<UIShopTab, eng::Ref<eng::RectTransform>> tabPositionsY;
  std::vector<eng::Ref<ShopTitleHolder>> shopTitleHolders;
  eng::Ref<eng::CanvasGroup> lockCanvasGroup;
  eng::Ref<eng::Text> lockText;

  float panelBaseHeight = 0.f;
  UIShopTab currentTab = UIShopTab::Default;
  bool IsShowing = false;

  // Raised each time the shop opens, and each time it closes.
  static inline ActionSealed<> OnShowLayerAsync;
  static inline ActionSealed<> OnCloseLayerAsync;

  static void Fields(eng::FieldTable<UIShopLayer>& t);
  void Awake() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData(UIShopData data, bool showBottomBar, UIShopTab tab) override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

  // The content position that brings a section's top edge 350 units plus 15% of the viewport
  // below the viewport's top, within the list's ends.
  float CalculateScrollPositionForChild(eng::RectTransform* child);
  void ScrollTo(eng::RectTransform* child);
  // The last-chance popup of the bottom bar was cancelled: back to the pack section.
  void CancelIgnoreLastPackShop();

 private:
  void WriteLockText();
  void CaptureBaseHeight();
  bool baseCaptured_ = false;
};

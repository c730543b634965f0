/*
 * Ties one growth fund, chosen by its id, to two scroll lists, a level text, a purchase reward and
 * the accept and premium buttons. Most of the Load methods fill one part of the view from a fund
 * id, and the Refresh methods are thin forwards to them. Those with Current in the name and no
 * parameter for the fund pass the remembered selectedFundId, the others the id the caller gives.
 * Subclasses differ in the trigger type alone.
 */
#pragma once
// One tab of the growth-fund popup. The era panel follows the eras reached, the challenge
// panel the challenge points; both are this panel with their trigger type.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelBase.h"
#include "ui/framework/scroll/InfiniteScrollViewBase.h"
#include "ui/framework/selection/SingleSelectionManager.h"
#include "ui/screens/currency/UIRewardItem.h"
#include "ui/screens/passes/GrowthFundLayer.h"
#include "ui/screens/passes/UIGFButtons.h"
#include "ui/screens/passes/UIGFItemViews.h"

// Fixes the scroll template to one row view and one row data type. Inside the class the bare name
// InfiniteScrollViewBase means this very specialization, so Fields need not repeat the template
// arguments.
class UIGFScrollView_Fund : public InfiniteScrollViewBase<UIGFItemView_Fund, GrowthFundLayer::FundUIInfo> {
 public:
  static void Fields(eng::FieldTable<UIGFScrollView_Fund>& t) { t.Base<InfiniteScrollViewBase>(); }
};

class UIGFScrollView_Milestone : public InfiniteScrollViewBase<UIGFItemView_Milestone, GrowthFundLayer::MilestoneUIInfo> {
 public:
  static void Fields(eng::FieldTable<UIGFScrollView_Milestone>& t) { t.Base<InfiniteScrollViewBase>(); }
};

class UIGFPanel : public PanelBase {
 public:
  eng::Ref<UIGFScrollView_Fund> fundScrollView;
  eng::Ref<UIGFScrollView_Milestone> milestoneScrollView;
  eng::Ref<eng::Text> currentLevelTxt;
  eng::Ref<eng::GameObject> purchaseRewardObject;
  std::vector<eng::Ref<UIRewardItem>> purchaseReward;
  float itemSpacing = 150.f;
  eng::Ref<UIGFAcceptAllBtn> acceptBtn;
  eng::Ref<UIGFActivePremiumBtn> activePremiumBtn;
  eng::Ref<eng::GameObject> notifyObject;

  // The selection manager, the selected id and the subscribed flag are left out of the list: they
  // are runtime state, not reflected fields.
  static void Fields(eng::FieldTable<UIGFPanel>& t) {
    t.Base<PanelBase>();
    ENG_FIELD_LIST(t, fundScrollView, milestoneScrollView, currentLevelTxt, purchaseRewardObject, purchaseReward, itemSpacing,
                   acceptBtn, activePremiumBtn, notifyObject);
  }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;
  void SetActive(bool isActive) override;

  // Pure virtual, so it must not be called from this class's constructor or destructor, where the
  // subclass override is out of reach.
  virtual FundTriggerType TriggerType() const = 0;

  void SetupData();
  void LoadFundList();
  void LoadMilestoneList(const std::string& fundID);
  void LoadCurrentLevel();
  void LoadPurchaseReward(const std::string& fundID);
  void LoadActivePremium(const std::string& fundID);
  void LoadAcceptAll(const std::string& fundID);
  void UpdateNotify();
  // selectedFundId starts as an empty string, so a call made before a fund is chosen passes an
  // empty id on.
  void RefreshCurrentPurchaseRewardView() { LoadPurchaseReward(selectedFundId); }
  void RefreshCurrentActivePremiumView() { LoadActivePremium(selectedFundId); }
  void RefreshNewCurrentLevelView() { LoadCurrentLevel(); }
  void RefreshNewPurchaseRewardView(const std::string& fundID) { LoadPurchaseReward(fundID); }
  void RefreshActivePremiumView(const std::string& fundID) { LoadActivePremium(fundID); }
  void RefreshNewAcceptAllView(const std::string& fundID) { LoadAcceptAll(fundID); }

  // Hands out the manager itself, not a copy: a caller can change the selection through it.
  SingleSelectionManager<std::string>& Selection() { return selection_; }
  const std::string& SelectedFundId() const { return selectedFundId; }

 private:
  void OnSelectionChanged(const std::string& fundID);
  // Takes the id by value, so the handler keeps its own copy even if the sender's string changes
  // while it runs.
  void OnFundUpdated(std::string fundID);
  SingleSelectionManager<std::string> selection_;
  std::string selectedFundId;
  bool subscribed_ = false;
};

class UIGFEraPanel : public UIGFPanel {
 public:
  static void Fields(eng::FieldTable<UIGFEraPanel>& t) { t.Base<UIGFPanel>(); }
  FundTriggerType TriggerType() const override { return FundTriggerType::EraReached; }
};

class UIGFChallengePanel : public UIGFPanel {
 public:
  static void Fields(eng::FieldTable<UIGFChallengePanel>& t) { t.Base<UIGFPanel>(); }
  FundTriggerType TriggerType() const override { return FundTriggerType::ChallengePointReached; }
};

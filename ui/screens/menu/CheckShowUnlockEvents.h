#pragma once
// The automatic events that celebrate a menu feature the first time the main menu sees it
// unlocked. Each records its function key (with a save) before its popup opens, so a feature
// is celebrated once per player.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIEventBase.h"

class CheckShowUnlockFunctionBase : public UIEventBase {
 public:
  static void Fields(eng::FieldTable<CheckShowUnlockFunctionBase>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;

  virtual std::string FunctionKey() const = 0;
  virtual bool IsFeatureUnlocked() const = 0;

 protected:
  virtual void ShowPopup() = 0;
};

class CheckShowUnlockShopAnim : public CheckShowUnlockFunctionBase {
 public:
  static void Fields(eng::FieldTable<CheckShowUnlockShopAnim>& t) { t.Base<CheckShowUnlockFunctionBase>(); }
  std::string FunctionKey() const override { return "Shop"; }
  bool IsFeatureUnlocked() const override;

 protected:
  void ShowPopup() override;
};

class CheckShowUnlockChallenge : public CheckShowUnlockFunctionBase {
 public:
  static void Fields(eng::FieldTable<CheckShowUnlockChallenge>& t) { t.Base<CheckShowUnlockFunctionBase>(); }
  std::string FunctionKey() const override { return "Challenge"; }
  bool IsFeatureUnlocked() const override;

 protected:
  void ShowPopup() override;
};

class CheckShowUnlockBattlePassAnim : public CheckShowUnlockFunctionBase {
 public:
  static void Fields(eng::FieldTable<CheckShowUnlockBattlePassAnim>& t) { t.Base<CheckShowUnlockFunctionBase>(); }
  std::string FunctionKey() const override { return "BattlePass"; }
  bool IsFeatureUnlocked() const override;

 protected:
  void ShowPopup() override;
};

class CheckShowPetUnlock : public CheckShowUnlockFunctionBase {
 public:
  static void Fields(eng::FieldTable<CheckShowPetUnlock>& t) { t.Base<CheckShowUnlockFunctionBase>(); }
  std::string FunctionKey() const override { return "PetUnlockKey"; }
  bool IsFeatureUnlocked() const override;

 protected:
  void ShowPopup() override;
};

// Only with the growth-fund manager present, showing the era fund or the tower fund.
class CheckShowUnlockFundAnim : public CheckShowUnlockFunctionBase {
 public:
  static void Fields(eng::FieldTable<CheckShowUnlockFundAnim>& t) { t.Base<CheckShowUnlockFunctionBase>(); }
  std::string FunctionKey() const override { return "GrowthFundUnlockKey"; }
  bool IsFeatureUnlocked() const override;

 protected:
  void ShowPopup() override;
};

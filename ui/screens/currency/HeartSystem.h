#pragma once
// The energy-heart rules. Hearts come back one per period on a timer, are spent one per
// campaign play, and behave as infinite while an infinite period runs or before the campaign
// reaches the remote start point. The system stores nothing itself: every value lives in the
// player record and every change goes through DataManager. It also drives the one countdown
// text that the heart counter and the refill popup show.
//
// Every timer here trusts the device clock: a clock moved forward gives free hearts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/config/RewardItemSO.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "framework/core/ActionSealed.h"
#include "framework/core/MonoSingleton.h"
#include "framework/services/UtcDateTime.h"
#include "framework/shell/BusEvent.h"
#include "ui/screens/currency/PopupRefillHeartPlacement.h"

class HeartSystem : public MonoSingleton<HeartSystem> {
 public:
  // Set in the scene.
  std::shared_ptr<HeartConfigSO> heartConfig;
  // Set while the app is out of focus.
  bool _isStopCoolDown = false;

  // The countdown text, and whether it counts down the infinite period.
  static inline ActionSealed<std::string, bool> OnHeartCoolDownAction;
  // Raised after a heart is spent, with the energy before the spend.
  static inline BusEvent<std::int32_t> OnEnergyConsumed;
  // The one countdown loop that runs at a time; every start cancels the previous one.
  static inline std::optional<eng::CancellationTokenSource> heartCountdownCancel;

  static void Fields(eng::FieldTable<HeartSystem>& t);
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  bool WantsUpdate() const override { return false; }

  // True without a record, or while the campaign is below the remote start point.
  bool IsLockHeartSystem() const;
  // True while locked, or while the infinite period has not ended.
  bool IsInfiniteHeart() const;
  bool IsHeartFull() const;
  void ConsumeHeart();
  // With no heart left (and none infinite) opens the refill popup and answers true: the
  // caller does not start the level.
  bool CheckNotEnoughHeart(PopupRefillHeartPlacement placement);
  // Extends the infinite period by `quantity` minutes from its end, or from now when it is over.
  void BuyHeartInfinite(std::int32_t quantity, bool isSave);
  // Applies the regeneration that is due (no save of its own).
  void UpdateHeartRecover();
  // The hearts due since the clock (never taking away hearts above the maximum); moves the
  // clock forward by the whole periods counted, keeping the rest of the running one.
  std::int32_t CalculateHeartRecover();
  // (Re)starts the countdown loop.
  void UpdateCoolDownHeart();
  // Run when the data service has validated a loaded or replaced record.
  void OnValidatePlayerData();

  // The regeneration period in seconds: the record's override in minutes when above 0,
  // otherwise the remote period.
  static std::int64_t RecoverPeriodSeconds();
  // The scene's asset; when none is set, the first loaded asset of that type, or null.
  std::shared_ptr<HeartConfigSO> GetHeartConfig() const;
  // The first loaded heart table, for callers that run without a heart system in the scene.
  static std::shared_ptr<HeartConfigSO> LoadedHeartConfig();

 private:
  eng::Task<void> CoolDownLoop(eng::CancellationToken token);
  eng::Task<void> UpdateHeartInfiniteCoolDown(eng::CancellationToken token);
  void OnCountdownComplete();
};

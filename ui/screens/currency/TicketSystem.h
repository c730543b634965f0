#pragma once
// Challenge tickets, per ticket type: the same regeneration rules as the hearts, a countdown
// per type ("Full" at the maximum), and locks by the challenge's unlock timeline and era.
// The values live in the player record's ticket map and are saved through DataManager.
//
// Like the hearts, every timer here trusts the device clock.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/records/TicketSaveData.h"
#include "data/records/TicketType.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "framework/core/ActionSealed.h"
#include "framework/core/MonoSingleton.h"
#include "ui/screens/currency/TicketConfigSO.h"

class TicketSystem : public MonoSingleton<TicketSystem> {
 public:
  // One asset per type, set in the scene; every loaded ticket asset when left empty.
  std::vector<std::shared_ptr<TicketConfigSO>> ticketConfigs;
  // The cancellation of each type's countdown loop.
  static inline std::map<TicketType, eng::CancellationTokenSource> countdownCancelByType;

  // (type, new quantity) after a change; (type, countdown text or "Full").
  static inline ActionSealed<TicketType, std::int32_t> OnTicketChange;
  static inline ActionSealed<TicketType, std::string> OnTicketCoolDown;

  static void Fields(eng::FieldTable<TicketSystem>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  std::shared_ptr<TicketConfigSO> GetConfig(TicketType type) const;
  std::int32_t GetMaxQuantity(TicketType type) const;
  // Seconds.
  std::int64_t GetRecoverTime(TicketType type) const;
  // The type's record, created (full, clock at now) on first use; null only without a record.
  TicketSaveData* GetSaveData(TicketType type);
  bool IsLocked(TicketType type) const;
  bool HasEnoughTicket(TicketType type, std::int32_t amount);
  void ConsumeTicket(TicketType type, std::int32_t amount, bool isSave);
  // No cap: rewards and ads may lift the count above the maximum.
  void AddTicket(TicketType type, std::int32_t amount);
  // (Re)starts that type's countdown loop.
  void UpdateCoolDown(TicketType type);
  // Load-time regeneration of one type.
  void UpdateTicketRecover(TicketType type);
  void OnValidatePlayerData();

 private:
  eng::Task<void> CoolDownLoop(TicketType type, eng::CancellationToken token);
  void OnCountdownComplete(TicketType type);
};

#pragma once
// The boot scene's start-up driver. Once, before the boot scene's first frame, it loads the
// player, starts the store and the analytics, chooses between the local save and the backend
// copy, signs in, loads the main and gameplay scenes beside the boot scene and enters the main
// menu or the tutorial level. Every load step is reported to analytics with the status code.
//
// A failing step is logged and sent to the crash-report sink; where the step has a safe
// fallback (backend, store, analytics, sign-in, advertising id) start-up goes on, and where it
// has none (the local record, a scene that does not load) the loading layer shows the error
// with a retry.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/UISelectAccountLayer.h"

struct PlayerData;

class DownloadDataManager : public eng::Component {
 public:
  eng::Ref<UISelectAccountLayer> selectAccountLayer;
  // Objects of the boot scene that live for the whole session (the services the start-up
  // calls before the main scene is there); kept when the boot scene unloads.
  std::vector<eng::Ref<eng::GameObject>> keepForSession;
  // 200 until a backend fetch fails; then its failure code. Sent with every load-step report.
  std::int32_t statusCode = 200;
  // The backend returned a record or answered 404.
  bool serverAnswered = false;

  // The record fetched from the backend, or null; read by the account-choice layer.
  static inline std::shared_ptr<::PlayerData> ServerPlayerData;

  // Bounds of the start-up waits (seconds of game time).
  static constexpr float kRemoteConfigWait = 3.f;
  static constexpr float kStoreSettle = 2.f;
  static constexpr float kStoreWait = 2.f;
  static constexpr float kSignInWait = 10.f;
  // The backend's copy of the record; past it the local record is used and the next start asks again.
  static constexpr float kPlayerDataWait = 10.f;

  static void SetProgress(float v);
  void SendLoadingTrackingStep(std::int32_t step, const std::string& name, std::int32_t code);

  // The routine itself (started by Start; exposed so a test can follow it).
  eng::Task<void> StartUp();
  // Where start-up has got to: the last step reached, for logs and tests.
  const std::string& Stage() const { return stage_; }
  // The start-up ran through its last step (the scene loads may still be under way).
  bool LastStepDone() const { return lastStepDone_; }

  // The save choice from what the backend answered and whether a local save existed.
  // `continuation` is the last step; it runs at once or after the account choice.
  void TryLoginAccount(std::function<void()> continuation);

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<DownloadDataManager>& t) {
    ENG_FIELD_LIST(t, selectAccountLayer, keepForSession, statusCode, serverAnswered);
  }

 private:
  eng::Task<void> CreateNewAccountLocal();
  eng::Task<void> LoadingLastStep();
  eng::Task<void> LoadAuth();
  void StartGame();
  void Reach(std::string stage);
  // Reports a failed step (log and crash-report sink).
  static void ReportFailure(const std::string& step, const std::string& what);

  std::string stage_;
  bool lastStepDone_ = false;
  bool lastStepStarted_ = false;
};

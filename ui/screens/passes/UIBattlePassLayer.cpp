/*
 * Runs the battle-pass screen: InitData settles which season is running, fills the header and the
 * track, then launches the player's held keys one after another at the level icon. A key is spent
 * at launch and credited at landing, whether its tween finishes, is killed or the screen closes;
 * keysInAir_ tracks the keys between those two points. displayedExp and requiredExp carry the
 * figures the bars show, and the landings move them along with the save data. FinishFlight lands
 * what is left, saves and clears the flight state.
 */
#include "ui/screens/passes/UIBattlePassLayer.h"

#include <algorithm>
#include <chrono>

#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/camera/CameraManager.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/LayerManager.h"

namespace {

BattlePassSaveData* Pass() {
  auto& p = DataManager::PlayerData;
  return p ? p->BattlePassData.get() : nullptr;
}

int HeldKeys() {
  auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->BPKey : 0;
}

// The requirement shown for the level being climbed (at least 1), or the full bar's at the top.
int RequirementAt(const BattlePassSessionSO& session, int level, int maxLevel, bool& atMax) {
  atMax = level >= maxLevel;
  const int required = atMax ? session.GetRequiredExpForLevel(level) : session.GetRequiredExpForLevel(level + 1);
  // A full bar still needs a figure: a configured 0 becomes 100 at the top level, but 1 below it.
  // The result may not be 0, because SetTrackBar divides by it.
  if (atMax) return required < 1 ? 100 : required;
  return std::max(1, required);
}

}  // namespace

std::shared_ptr<BattlePassSessionSO> UIBattlePassLayer::CurrentSession() const {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->GetCurrentBattlePassSession() : nullptr;
}

int UIBattlePassLayer::LevelUpThreshold(const BattlePassSessionSO& session, int level) const {
  if (const BPMilestoneData* m = session.GetMilestoneByLevel(level)) return m->Exp;
  bool atMax = false;
  return RequirementAt(session, level, session.GetMaxLevel(), atMax);
}

void UIBattlePassLayer::InitData() {
  LayerBase::InitData();
  // Runs first, because it may start a season, and the header, the track and the banner below
  // depend on the current session.
  CheckAndStartBattlePassSession();
  if (bpHeader) bpHeader->SetupData();
  if (functionLock) functionLock->UpdateLock();
  if (scrollData) scrollData->SetupData();
  if (battlePassBanner && Pass()) {
    if (const auto session = CurrentSession(); session && session->BattlePassBanner.IsSet())
      battlePassBanner->SetSprite(session->BattlePassBanner.Address);
  }
  if (!IsSeasonActive) return;
  UpdateExternalStartPosition();
  // The bars must start from the saved figures before the first key lands, since each landing adds
  // to displayedExp. When InitData is called again during a flight, the bars are set anew and the
  // running flight goes on.
  InitializeProgressBarsForAnimation();
  eng::StartTask(this, PlayBPKeyFlyingAnimationAsync());
}

void UIBattlePassLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  if (CameraManager* camera = CameraManager::Instance()) camera->ShowCameraPlacement(CameraPlacement::None, false);
}

void UIBattlePassLayer::HideLayerAsync() {
  LayerBase::HideLayerAsync();
  if (CameraManager* camera = CameraManager::Instance())
    camera->ShowCameraPlacement(CameraManager::CurrentCameraPlacement, true);
}

void UIBattlePassLayer::CloseLayerAsync(bool force) {
  // Cancelled before the landing, so that the launch loop sends no more keys after it.
  if (flyCancellation) flyCancellation->Cancel();
  // The keys already spent are not lost with the animation.
  LandKeysInAir();
  LayerBase::CloseLayerAsync(force);
}

void UIBattlePassLayer::OnDestroy() {
  if (keysInAir_.empty()) return;
  LandKeysInAir();
  DataManager::SavePlayerData().Forget();
}

void UIBattlePassLayer::SetComingSoonActive(bool active) {
  if (sessionComingSoon) sessionComingSoon->SetActive(active);
  if (comingSoonText)
    comingSoonText->SetText(TextUtility::GetI2Format(
        "battle_pass_coming_soon", {eng::FormatArg(AnalyticsManager::GetRemoteNextBattlePassSeasonUpdateDateString())}));
}

void UIBattlePassLayer::CheckAndStartBattlePassSession() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto config = holder ? holder->BattlePassConfigSO : nullptr;
  if (!config || config->SessionList.empty() || !holder->IsUnlockFunction(FunctionLock::BattlePass)) {
    SetComingSoonActive(true);
    return;
  }
  auto& player = DataManager::PlayerData;
  if (!player) return;
  if (!player->BattlePassData) player->BattlePassData = std::make_shared<BattlePassSaveData>();
  const int current = DataManager::GetCurrentBattlePassSession();
  const UtcDateTime now(eng::UtcNow());

  std::shared_ptr<BattlePassSessionSO> next;
  // A session of -1 leads to the first session in the config, with no end date or unclaimed
  // rewards to check.
  if (current == -1) {
    SetComingSoonActive(false);
    IsSeasonActive = false;
    next = config->GetFirstSession();
  } else {
    const auto& endText = player->BattlePassData->EndEventTimeString;
    // The end is a day; the season closes at 00:00 UTC of it.
    const UtcDateTime end = DateTimeHelper::ToDefaultDate(endText ? std::string_view(*endText) : std::string_view());
    // An end equal to MinDateTime counts as still running, not as long past.
    if (end == DateTimeHelper::MinDateTime || now <= end) {
      SetComingSoonActive(false);
      IsSeasonActive = true;
      return;
    }
    // An ended season is not replaced while unlocked rewards are unclaimed. They are collected
    // first, and the callback runs InitData again, which comes back to this check; until then
    // IsSeasonActive is false and no keys are launched. The Ref covers a layer destroyed before
    // the callback.
    if (!DataManager::HadClaimedAllUnlockedRewardInCurrentSession()) {
      IsSeasonActive = false;
      eng::Ref<UIBattlePassLayer> self(this);
      DataManager::CollectAllUnclaimedBattlePassRewards([self] {
        if (UIBattlePassLayer* layer = self.Get()) layer->InitData();
      });
      return;
    }
    SetComingSoonActive(true);
    IsSeasonActive = false;
    next = config->GetNextSession(current);
  }
  if (!next) {
    SetComingSoonActive(true);
    IsSeasonActive = false;
    return;
  }
  DataManager::StartSessionBattlePass(next->SessionID, false);
  // A Duration of 30 puts the end 720 hours from now.
  DataManager::SetBattlePassEventTime(now, now + std::chrono::hours(24) * next->Duration, true);
  SetComingSoonActive(false);
  IsSeasonActive = true;
  eng::Log::Info("battle pass: season {} runs until {}", next->SessionID,
                 player->BattlePassData->EndEventTimeString.value_or(""));
  if (next->SessionID >= 2)
    if (LayerManager* layers = LayerManager::Existing()) layers->ShowPopupNewBPSeason();
}

void UIBattlePassLayer::UpdateExternalStartPosition() {
  eng::RectTransform* counter = GameEventBus::GetBPKeyPosition.Ask();
  hasExternalStart = counter != nullptr;
  if (counter) externalStartPosition = counter->position();
}

void UIBattlePassLayer::SetTrackBar() {
  const BattlePassSaveData* pass = Pass();
  if (!progressBar || !pass) return;
  // The half puts an empty level at the middle of its row. With PaddingTop 20, LevelHeight 200,
  // level 3 and 5 of 10 points, the value is 20 + 200 * 3 = 620. A full level 3 and an empty level
  // 4 both give 3.5 rows, so the bar does not jump between them.
  const float value = PaddingTop + LevelHeight * (static_cast<float>(pass->Level) - 0.5f +
                                                  static_cast<float>(displayedExp) / static_cast<float>(requiredExp));
  progressBar->SetValue(value, static_cast<float>(trackBarMax));
}

void UIBattlePassLayer::InitializeProgressBarsForAnimation() {
  const BattlePassSaveData* pass = Pass();
  const auto session = CurrentSession();
  if (!pass || !session) return;
  if (scrollData) {
    PaddingTop = scrollData->TopPadding();
    LevelHeight = scrollData->RowHeight();
  }
  trackBarMax = static_cast<int>(PaddingTop + LevelHeight * static_cast<float>(session->GetTotalLevels()));
  bool atMax = false;
  requiredExp = RequirementAt(*session, pass->Level, session->GetMaxLevel(), atMax);
  // At the top level the bar is drawn full, whatever experience is saved.
  displayedExp = atMax ? requiredExp : pass->Exp;
  SetTrackBar();
  if (levelProgressBar) levelProgressBar->SetValue(static_cast<float>(displayedExp), static_cast<float>(requiredExp));
}

eng::Task<void> UIBattlePassLayer::PlayBPKeyFlyingAnimationAsync() {
  const int held = HeldKeys();
  // A second call during a flight must not spend the same keys again. Held keys are counted once,
  // so keys won meanwhile wait for a later flight.
  if (isKeyFlying || held < 1 || !bpKeyPrefab || !startStarRect || !levelStarIcon) co_return;
  isKeyFlying = true;
  if (flyCancellation) {
    flyCancellation->Cancel();
    flyCancellation->Dispose();
  }
  flyCancellation = eng::CancellationTokenSource::CreateLinkedTokenSource(eng::GetCancellationTokenOnDestroy(this),
                                                                          eng::CancellationToken());
  const eng::CancellationToken token = flyCancellation->Token();
  if (!keyPool) {
    eng::Transform* parent = bpKeyContainer ? bpKeyContainer.Get() : transform();
    keyPool = std::make_unique<MonoPool<eng::Image>>(bpKeyPrefab.Get(), parent);
  }
  const auto session = CurrentSession();
  const BattlePassSaveData* pass = Pass();
  if (!session || !pass) {
    isKeyFlying = false;
    co_return;
  }
  std::vector<eng::Task<void>> flights;
  bool failed = false;
  try {
    const int maxLevel = session->GetMaxLevel();
    // Landings lag behind launches, so the loop counts ahead on its own copies instead of the
    // saved level. With a threshold of 10, a top level of 4 and a player at level 3 with 8 points,
    // the second key brings the copies to level 4 with 0 points; the loop then ends and further
    // keys stay held.
    int predictedLevel = pass->Level;
    int predictedExp = pass->Exp;
    for (int i = 0; i < held; ++i) {
      if (predictedLevel >= maxLevel) break;
      flights.push_back(SpawnAndFlyBPKeyAsync(i));
      ++predictedExp;
      // The same threshold the landing levels up by, so no key is launched past the top.
      const int threshold = LevelUpThreshold(*session, predictedLevel);
      if (threshold >= 1 && predictedExp >= threshold) {
        ++predictedLevel;
        predictedExp = 0;
      }
      auto wait = eng::Delay(delayBetweenKeys, token);
      co_await wait;
    }
    // The flight is over when the launched keys have landed, not when the last one was launched.
    if (!flights.empty()) co_await eng::WhenAll(flights);
  } catch (const eng::OperationCanceled&) {
  } catch (...) {
    // Only recorded here, so that a cancel, a failure and a normal end all go through
    // FinishFlight.
    failed = true;
  }
  FinishFlight();
  if (failed) eng::Log::Warning("battle pass: the key flight stopped on a failure; the keys in the air landed");
}

void UIBattlePassLayer::FinishFlight() {
  // Landing comes before the save, so that the save includes the points of these keys.
  LandKeysInAir();
  DataManager::SavePlayerData().Forget();
  if (scrollData) scrollData->RefreshScroll();
  isKeyFlying = false;
  if (flyCancellation) flyCancellation->Dispose();
  flyCancellation.reset();
}

eng::Task<void> UIBattlePassLayer::SpawnAndFlyBPKeyAsync(int index) {
  auto landed = std::make_shared<eng::TaskCompletionSource<void>>();
  SpawnAndFlyBPKey(index, [landed] { landed->TrySetResult(); });
  return landed->GetTask();
}

void UIBattlePassLayer::SpawnAndFlyBPKey(int /*index*/, std::function<void()> onComplete) {
  eng::Image* key = keyPool ? keyPool->GetFromHolder(true, nullptr) : nullptr;
  if (!key) {
    // No key has been spent yet. The callback must still run, or the WhenAll of the launch loop
    // would wait without end.
    if (onComplete) onComplete();
    return;
  }
  UpdateExternalStartPosition();
  const eng::Vector3 start = hasExternalStart ? externalStartPosition : startStarRect->position();
  const eng::Vector3 end = levelStarIcon->position();
  key->transform()->SetPosition(start);
  // A pooled key may come back with the scale and alpha of its last flight, so both are set anew.
  key->transform()->SetLocalScale(eng::Vector3(0.f));
  eng::Color c = key->color();
  c.a = 1.f;
  key->SetColor(c);
  // Spent at launch: the landing adds the experience.
  DataManager::ChangeBPKey(-1, true, false);

  auto flying = std::make_shared<KeyInAir>();
  flying->key = key;
  flying->onComplete = std::move(onComplete);
  keysInAir_.push_back(flying);
  eng::Ref<eng::Image> keyRef(key);
  // Held weakly: the record owns the tween, and callbacks that owned the record would keep both
  // alive in a circle.
  std::weak_ptr<KeyInAir> weak = flying;
  flying->tween = eng::Tween::FromTo<float>(key, 0.f, 1.f, keyFlyDuration, [keyRef, start, end](float v) {
                    eng::Image* k = keyRef.Get();
                    if (!k) return;
                    const float p = std::clamp(v, 0.f, 1.f);
                    k->transform()->SetPosition(start + (end - start) * p);
                    // The key grows to full size until v is 0.2, then from 0.7 on shrinks to 0.8
                    // and fades to 0.3. At v = 0.1 the scale is 0.5; at v = 0.85 it is 0.9 and the
                    // alpha 0.65.
                    float scale = 1.f;
                    if (v < 0.2f)
                      scale = v / 0.2f;
                    else if (v > 0.7f)
                      scale = 1.f - 0.2f * (v - 0.7f) / 0.3f;
                    k->transform()->SetLocalScale(eng::Vector3(scale));
                    if (v > 0.7f) {
                      eng::Color col = k->color();
                      col.a = 1.f - 0.7f * (v - 0.7f) / 0.3f;
                      k->SetColor(col);
                    }
                  })
                      .SetEase(eng::Ease::OutQuad)
                      .OnComplete([this, weak] {
                        if (auto k = weak.lock()) Land(k, false);
                      })
                      .OnKill([this, weak] {
                        // Killed with its key before landing: it still lands.
                        auto k = weak.lock();
                        if (k && !k->done) Land(k, false);
                      });
}

void UIBattlePassLayer::Land(const std::shared_ptr<KeyInAir>& k, bool killTween) {
  if (k->done) return;
  // Set before the kill, because OnKill lands a key that is not yet done and the landing would
  // then count twice.
  k->done = true;
  if (killTween) k->tween.Kill();
  if (eng::Image* key = k->key.Get()) {
    if (keyPool)
      keyPool->RePoolItem(key);
    else
      key->gameObject()->SetActive(false);
  }
  keysInAir_.erase(std::remove(keysInAir_.begin(), keysInAir_.end(), k), keysInAir_.end());
  OnKeyArrived();
  // Called last, when the landing has been credited, so whoever waits on it finds the new figures.
  if (k->onComplete) k->onComplete();
}

void UIBattlePassLayer::LandKeysInAir() {
  // A copy, because Land erases from keysInAir_, which would break a loop over the list itself.
  const auto flying = keysInAir_;
  for (const auto& k : flying) Land(k, true);
}

int UIBattlePassLayer::KeysInAir() const { return static_cast<int>(keysInAir_.size()); }

void UIBattlePassLayer::OnKeyArrived() {
  BattlePassSaveData* pass = Pass();
  const auto session = CurrentSession();
  if (!pass || !session) return;
  const int maxLevel = session->GetMaxLevel();
  if (pass->Level >= maxLevel) return;
  DataManager::AddBattlePassExp(1, true, false);
  ++displayedExp;
  SetTrackBar();
  if (levelProgressBar) levelProgressBar->SetValue(static_cast<float>(displayedExp), static_cast<float>(requiredExp));
  if (bpHeader) bpHeader->UpdateProgress(displayedExp, requiredExp);
  if (bpKeyFlySound != AudioClipName::None)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(bpKeyFlySound);

  const BPMilestoneData* milestone = session->GetMilestoneByLevel(pass->Level);
  const int threshold = milestone ? milestone->Exp : requiredExp;
  // With a threshold of 10, the landing that takes displayedExp from 9 to 10 goes on to the
  // level-up; earlier ones end here.
  if (displayedExp < threshold) return;
  DataManager::IncreaseBattlePassLevel(1, true, false);
  DataManager::SetBattlePassExp(0, true, false);
  DataManager::SavePlayerData().Forget();
  bool atMax = false;
  // Worked out after the level was raised, so that it belongs to the level now being climbed.
  requiredExp = RequirementAt(*session, pass->Level, maxLevel, atMax);
  displayedExp = atMax ? requiredExp : 0;
  if (levelProgressBar) levelProgressBar->SetValue(0.f, static_cast<float>(requiredExp));
  if (bpHeader) bpHeader->SetupData();
  if (scrollData) scrollData->RefreshScroll();
}

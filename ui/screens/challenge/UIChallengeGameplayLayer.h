#pragma once
// The HUD of a challenge match: the boss's health (bar and number) when the match's content
// has a boss, else the enemies killed out of those placed with a mission line of the enemies
// left. Every kill sends a blood mark from the enemy to the end of the enemy bar; the kill is
// counted when the mark lands, with a burst at the bar's end (kills whose flight is cut short
// never count).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "data/config/ChallengeMode.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"

namespace eng {
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class ImageSlider;
class WaveDefenseBloodEffect;
struct ContentDataSO;

class UIChallengeGameplayLayer : public LayerBase, public ILayerInit<ChallengeMode> {
 public:
  static constexpr float kBurstSeconds = 0.5f;

  eng::Ref<eng::Text> missionInfoText;
  eng::Ref<ImageSlider> enemyCountSlider;
  eng::Ref<eng::RectTransform> enemyCountSliderTransform;
  eng::Ref<eng::Text> enemyCountText;
  eng::Ref<WaveDefenseBloodEffect> bloodEffectTemplate;
  eng::Ref<eng::ParticleSystem> vfxTemplate;
  eng::Ref<ImageSlider> bossHealthSlider;
  eng::Ref<eng::Text> bossHealthText;

  std::int32_t killedEnemyCount = 0;
  bool hasBoss = false;
  std::array<eng::Vector3, 4> sliderCorners{};

  static void Fields(eng::FieldTable<UIChallengeGameplayLayer>& t);
  void OnDestroy() override;

  void InitLayer(ChallengeMode mode) override;
  void ShowLayerAsync() override;
  void HideLayerAsync() override;

  void OnBossHealthChanged(float health);
  void OnEnemyKilled(eng::Transform* enemy);
  static std::int32_t GetBossMaxHp(const ContentDataSO& content);
  eng::Vector3 GetEnemySliderWorldPosition();
  void SpawnSliderVFX();

 private:
  void Unlisten();
  void ShowEnemiesLeft();
  std::uint64_t killHandle_ = 0;
  std::uint64_t bossHandle_ = 0;
  bool listening_ = false;
  bool listeningBoss_ = false;
};

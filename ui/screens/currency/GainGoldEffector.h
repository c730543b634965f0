#pragma once
// The bounce of a coin counter when the first coin of a flight lands: the icon scales up and
// back with the gain sound. ShakeIcon is the horizontal shake a scene event may bind.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "framework/shell/AudioClipName.h"

namespace eng {
class ParticleSystem;
class RectTransform;
}  // namespace eng

class GainGoldEffector : public eng::Component {
 public:
  std::vector<eng::Ref<eng::ParticleSystem>> CoinGainEffect;
  eng::Ref<eng::RectTransform> GoldIcon;
  eng::Ease GoldIncreaseEaseType = eng::Ease::InOutBounce;
  eng::Ease GoldDecreaseEaseType = eng::Ease::InOutBounce;
  eng::LoopType GoldIncreaseLoopType = eng::LoopType::Yoyo;
  eng::Vector3 DefaultScale{1.f, 1.f, 1.f};
  eng::Vector3 PulseScale{1.2f, 1.2f, 1.f};
  float IncreaseDuration = 0.2f;
  float DecreaseDuration = 0.5f;
  bool enableShake = true;
  float shakeIntensity = 10.f;
  float shakeDuration = 0.5f;
  std::int32_t shakeCount = 3;
  AudioClipName increaseSound = AudioClipName::None;

  static void Fields(eng::FieldTable<GainGoldEffector>& t);

  void Awake() override;
  void OnDestroy() override { Cancel(); }
  bool WantsUpdate() const override { return false; }

  void PlayAnim();
  void StartGoldDecreaseAnimation();
  void StopGoldAnimation();
  void ShakeIcon();

  bool IsAnimating() const { return scaleMotion_.IsActive() || !shakeMotions_.empty(); }

 private:
  void Cancel();
  void TakeFirstPosition();
  std::function<void(eng::Vector3)> ScaleSetter() const;

  eng::Tween scaleMotion_;
  std::vector<eng::Tween> shakeMotions_;
  eng::Vector2 firstPosition_{0.f};
  bool firstPositionTaken_ = false;
};

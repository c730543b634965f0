#pragma once
// The capacity upgrade of the main menu: each purchase adds its row's points toward the next
// capacity level of the coming run (one level at most per purchase). Also the flight of small
// items from the button to the run's capacity bar, which the scene starts.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/UpgradeButtonBase.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng
class ButtonClickEffect;
class ImageSlider;
struct EvolutionConfigSO;
struct EvolutionVariable;

class UICapacityButton : public UpgradeButtonBase {
 public:
  eng::Ref<eng::Text> levelTxt;
  eng::Ref<eng::Text> priceTxt;
  eng::Ref<eng::GameObject> cashIcon;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<ButtonClickEffect> buttonClickEffect;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::RectTransform> flyToCapacityBarEffectTemplate;
  eng::Ref<ImageSlider> capacitySlider;
  eng::Ref<eng::Text> capacityTxt;
  AudioClipName upgradeSfx = AudioClipName::None;
  AudioClipName notEnoughSfx = AudioClipName::None;
  std::int32_t itemCount = 10;
  float spreadRadius = 100.f;
  float minSpreadRadius = 50.f;
  float duration = 0.8f;
  float dropDuration = 0.2f;
  float spawnDuration = 0.15f;
  float dropDistance = 50.f;
  float delayBetweenItems = 0.05f;
  float scaleStart = 1.2f;
  float scaleEnd = 0.7f;

  // Read at each refresh: the current era's table and the run's capacity variable.
  std::shared_ptr<EvolutionConfigSO> evolutionConfig;
  std::shared_ptr<EvolutionVariable> evolutionVariable;
  std::int32_t upgradeAnimHash = 0;

  static void Fields(eng::FieldTable<UICapacityButton>& t);
  void Awake() override;

  // Creates an empty capacity record when there is none, copies it into the run variable,
  // then refreshes.
  void OnInit() override;
  void SyncFromPlayerData();
  void UpdateButtonState() override;
  void OnButtonClicked() override;

  // The items' flight to the capacity bar. Nothing flies while no capacity bar answers where
  // it is (the bar belongs to the run's screen).
  void DoFlyToCapacityBarEffect();

  // Where an item of a flight is at progress p (0..1 of the eased tween): the phases appear,
  // drop and fly. Public for the flight's tests.
  struct FlightPose {
    eng::Vector3 position;
    float scale = 0.f;
  };
  FlightPose PoseAt(float p, const eng::Vector3& spawn, const eng::Vector3& drop, const eng::Vector3& target) const;
};

#pragma once
// A blade on a rope of segments that drops fast and rises slowly, for ever. It cuts only while
// dropping and resting down: a wheel that meets it then loses a card in the campaign. Any hit
// by the wheel ends the trap and sends it back to its pool; soldiers pass it unharmed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "data/config/StatModifierData.h"
#include "gameplay/items/StatModifierItem.h"

struct GuillotineData : StatModifierData {
  static void Fields(eng::FieldTable<GuillotineData>& t) { t.Base<StatModifierData>(); }
};

class Guillotine : public StatModifierItem<GuillotineData> {
 public:
  eng::Ref<eng::Transform> spawnPoint;
  eng::Ref<eng::Transform> bladeTransform;
  float bladeYOffset = 0.f;
  eng::Ref<eng::GameObject> segmentPrefab;  // one rope segment
  float segmentLength = 0.5f;
  float initialLength = 1.f;
  float fallLength = 10.f;
  float fallDuration = 0.3f;
  float riseDuration = 2.f;
  float pauseAtBottom = 1.f;
  float pauseAtTop = 1.f;
  eng::Ease fallEase = eng::Ease::InQuart;
  eng::Ease riseEase = eng::Ease::Linear;

  std::vector<eng::Ref<eng::GameObject>> segments;     // shown, top first
  std::vector<eng::Ref<eng::GameObject>> segmentPool;  // hidden spares
  eng::Tween ropeMotion;
  bool canCut = false;

  static void Fields(eng::FieldTable<Guillotine>& t) {
    t.Base<StatModifierItem<GuillotineData>>();
    ENG_FIELD_LIST(t, spawnPoint, bladeTransform, bladeYOffset, segmentPrefab, segmentLength, initialLength,
                   fallLength, fallDuration, riseDuration, pauseAtBottom, pauseAtTop, fallEase, riseEase);
  }

  void Start() override;
  void OnDestroy() override;
  void Initialize() override;
  void HandleWheelCollision() override;
  void HandleNonWheelCollision(IAttacker*) override {}

  // Shows ceil(length / segmentLength) segments, the last scaled to the rest, and hangs the
  // blade at the rope's end.
  void UpdateRope(float length);
  // Starts the drop-and-rise loop from the top (again after a respawn).
  void StartLoop();
  void StopTrap();
  bool Running() const { return running_; }

 private:
  void Drop();
  void Rise();
  eng::GameObject* TakeSegment();

  eng::Tween wait_;  // the rest at the bottom or the top
  bool running_ = false;
};

#pragma once
// The drop spawner of one dropping item: launches a currency piece on a parabola from above the
// item into a box ahead of it, lets it spin a few frames where it lands, and only then makes it
// a hit target and activates it with its value. Callers start a launch and do not wait for it.
#include <cstdint>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/components/CurrencyType.h"
#include "gameplay/items/CurrencyDropItem.h"

class DropCurrencyManager : public eng::Component {
 public:
  eng::Ref<CurrencyDropItem> diamondPrefab;
  eng::Ref<CurrencyDropItem> trophyPrefab;
  eng::Ref<CurrencyDropItem> bpKeyPrefab;
  eng::Ref<CurrencyDropItem> challengeTokenPrefab;
  eng::Ref<CurrencyDropItem> cashPrefab;
  float defaultFlyDuration = 1.f;
  std::int32_t rotateFrames = 10;
  float parabolaHeight = 3.f;
  eng::Vector3 defaultSpawnOffset{0.f, 2.f, 0.f};
  eng::Vector3 defaultTargetAreaOffset{0.f, 0.f, 2.f};
  eng::Vector3 defaultTargetAreaSize{3.f, 0.f, 3.f};
  bool showGizmos = true;
  eng::Color gizmoColor{1.f, 0.92156863f, 0.015686275f, 1.f};

  static void Fields(eng::FieldTable<DropCurrencyManager>& t) {
    ENG_FIELD_LIST(t, diamondPrefab, trophyPrefab, bpKeyPrefab, challengeTokenPrefab, cashPrefab, defaultFlyDuration,
                   rotateFrames, parabolaHeight, defaultSpawnOffset, defaultTargetAreaOffset, defaultTargetAreaSize,
                   showGizmos, gizmoColor);
  }

  bool WantsUpdate() const override { return false; }

  // The template of a currency; none for a value that does not drop.
  CurrencyDropItem* PrefabOf(CurrencyType type) const;

  // Launches one piece (absent arguments take the defaults above). The launch belongs to the
  // piece: it ends, silently, when the piece is destroyed.
  eng::Task<void> SpawnCurrencyItem(CurrencyType type, eng::Vector3 center, float value,
                                    std::optional<eng::Vector3> spawnOffset = std::nullopt,
                                    std::optional<eng::Vector3> targetAreaOffset = std::nullopt,
                                    std::optional<eng::Vector3> targetAreaSize = std::nullopt,
                                    std::optional<float> flyDuration = std::nullopt, bool flyUp = true);

  // The point of the launch parabola at t in [0, 1] (clamped) of height h above the line.
  static eng::Vector3 ParabolaPoint(eng::Vector3 start, eng::Vector3 end, float h, float t);

  // Launches in flight right now, over every spawner (for the benchmark and tests).
  static int InFlight() { return inFlight_; }

 private:
  static eng::Task<void> Launch(eng::Ref<CurrencyDropItem> piece, eng::Vector3 from, eng::Vector3 to, float duration,
                                float height, int spinFrames, float value, bool flyUp);
  static inline int inFlight_ = 0;
};

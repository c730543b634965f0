#pragma once
// A general item flight between two UI rectangles, started by Play or by the bus event
// OnTriggerFlyAnim (a spread flight of at most 15 items). It reports the first landing, each
// landing with the number still flying, and the last one.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "ui/screens/currency/IconFlight.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

class FlyAnimator : public eng::Component {
 public:
  static constexpr std::int32_t kMaxEventItems = 15;

  eng::Ref<eng::Image> iconTemplate;
  std::int32_t itemCount = 10;
  float spawnDuration = 0.15f;
  float flyDuration = 0.8f;
  eng::Ease flyEase = eng::Ease::InOutQuad;
  float spreadRadius = 100.f;
  float scaleStart = 1.2f;
  float scaleEnd = 0.7f;
  float dropDistance = 50.f;
  float dropDuration = 0.2f;
  float fadeStartProgress = 0.8f;
  float fadeEndAlpha = 0.2f;
  float delayBetweenItems = 0.05f;
  AudioClipName flyingSound = AudioClipName::None;

  static void Fields(eng::FieldTable<FlyAnimator>& t);

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // count <= 0 takes itemCount.
  void Play(eng::RectTransform* startRect, eng::RectTransform* endRect, FlyMode mode, std::int32_t count = 0,
            std::function<void()> onFirstComplete = {}, std::function<void()> onAllComplete = {},
            std::function<void(std::int32_t remaining)> onEachComplete = {});

  const IconFlight& flight() const { return flight_; }

 private:
  IconFlight flight_;
};

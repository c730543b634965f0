#pragma once
// An effect module driven by one tween on its target: the tween dies with the module, and
// disposing the module cancels it the way Cancel does.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

template <typename Marker>
class TweenEffect : public Marker {
 public:
  ~TweenEffect() override { _handle.Kill(); }
  void Dispose() override { this->Cancel(); }

  bool IsPlaying() const { return _handle.IsActive(); }

 protected:
  eng::Tween _handle;
  eng::Ref<eng::Transform> _owner;
};

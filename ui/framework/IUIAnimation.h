#pragma once
// Base of reusable looping UI animations that a screen starts and stops.
#include "engine/core/Component.h"

class IUIAnimation : public eng::Component {
 public:
  virtual void Play() = 0;
  virtual void Stop() = 0;
};

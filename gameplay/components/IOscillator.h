#pragma once
// An item that swings side to side between two offsets from where it stands.
#include "gameplay/components/IComponent.h"

class IOscillator : public virtual IComponent {
 public:
  virtual float LeftOffset() const = 0;
  virtual float RightOffset() const = 0;
  virtual void Setup(float leftOffset, float rightOffset) = 0;
};

#pragma once
// An actor that jumps over the categories in its mask instead of striking them.
#include <cstdint>

#include "gameplay/components/ComponentEvent.h"
#include "gameplay/components/IComponent.h"

class IHitable;

class IJumper : public virtual IComponent {
 public:
  virtual ComponentEvent<IHitable*>& OnJumperComplete() = 0;
  virtual std::uint32_t TargetMask() const = 0;
  virtual void OnJumpSucceed(IHitable* target) = 0;
};

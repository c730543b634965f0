#pragma once
// The root object of the shell; it survives scene loads.
#include "framework/core/MonoSingleton.h"

class GameManager : public MonoSingleton<GameManager> {
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

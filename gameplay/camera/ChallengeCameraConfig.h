#pragma once
// The camera states used while a challenge mode is played.
#include <memory>
#include <vector>

#include "gameplay/camera/CameraState.h"
#include "data/config/ChallengeMode.h"

struct ChallengeCameraConfig {
  ::ChallengeMode challengeMode = ::ChallengeMode::None;
  std::vector<std::shared_ptr<CameraState>> cameraStates;

  static void Fields(eng::FieldTable<ChallengeCameraConfig>& t) { ENG_FIELD_LIST(t, challengeMode, cameraStates); }
};

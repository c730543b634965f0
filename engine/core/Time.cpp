#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

static World::TimeState& T() { return World::Current().time(); }

// A fixed step stands for fixedDelta of game time (the step loop runs on scaled time);
// unscaled time is the frame's real time in either.
float Time::deltaTime() { return T().inFixed ? T().fixedDelta : T().delta; }
float Time::unscaledDeltaTime() { return T().unscaledDelta; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = std::max(0.f, s); }
float Time::fixedDeltaTime() { return T().fixedDelta; }
void Time::SetFixedDeltaTime(float d) { T().fixedDelta = std::max(0.0001f, d); }
float Time::fixedUnscaledDeltaTime() { return T().fixedDelta; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::realtimeSinceStartup() { return T().realtime; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixed; }

}  // namespace eng

#pragma once
// The completion step of the effect and animation routines: after `seconds` of scaled game
// time, call the action. Start it bound to the component (eng::StartTask(this, ...)): when
// the component dies during the wait the task ends cancelled and the action never runs.
#include <functional>

#include "engine/async/Task.h"

eng::Task<void> ActionAfterWait(float seconds, std::function<void()> action);

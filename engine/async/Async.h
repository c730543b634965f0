#pragma once
// The task kit in one include: tasks, waits, cancellation, completion sources, the
// semaphore, worker round trips, first-of/all-of and the callback bridges.
#include "engine/async/AsyncSemaphore.h"
#include "engine/async/Bridges.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/RunOnWorker.h"
#include "engine/async/StartTask.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WhenAny.h"

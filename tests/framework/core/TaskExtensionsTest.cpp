/*
 * Exercises the bridges between tasks and the frame loop: a task polled as a frame routine, a task
 * left to run with its failure routed elsewhere, a scene load awaited as a task, and an event
 * whose handlers run at the next update. Step moves the world's frames on, so what must be pending
 * is checked before it and what must be finished after it.
 */
#include "framework/core/TaskExtensions.h"

#include <gtest/gtest.h>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Scene.h"
#include "framework/core/ActionSealed.h"
#include "framework/core/AsyncOperationExtensions.h"
#include "support/HeadlessWorld.h"

namespace {

using TaskExtensionsTest = testing_support::HeadlessWorld;

TEST_F(TaskExtensionsTest, FrameRoutineWaitsThenTakesTheResultOrFailure) {
  eng::TaskCompletionSource<int> tcs;
  auto routine = TaskExtensions::AsFrameRoutine(tcs.GetTask());
  EXPECT_TRUE(routine.MoveNext());
  tcs.TrySetResult(5);
  // Once the task is done MoveNext answers false, and only then is Current read for the result.
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(routine.Current(), 5);
  EXPECT_THROW(routine.Reset(), std::logic_error);

  auto failed = TaskExtensions::AsFrameRoutine(eng::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("x"))));
  // The failure surfaces from MoveNext, where the routine is driven.
  EXPECT_THROW(failed.MoveNext(), std::runtime_error);
  EXPECT_EQ(TaskExtensions::AsCompletedTask(std::string("v")).GetResult(), "v");
}

TEST_F(TaskExtensionsTest, ForgetRoutesFailures) {
  std::exception_ptr seen;
  TaskExtensions::Forget(eng::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("a"))),
                         [&](std::exception_ptr e) { seen = e; });
  // The task had already failed, so the handler runs before Forget returns.
  ASSERT_TRUE(seen);
  std::exception_ptr sink;
  auto old = eng::SetUnobservedFailureSink([&](std::exception_ptr e) { sink = e; });
  TaskExtensions::Forget(eng::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("b"))));
  // The sink is global and captures a local, so the former one is put back before the test ends.
  eng::SetUnobservedFailureSink(old);
  EXPECT_TRUE(sink);
}

TEST_F(TaskExtensionsTest, SceneLoadAsTask) {
  eng::SceneManager::RegisterScene("S", [](eng::Scene&) {});
  auto task = AsyncOperationExtensions::AsTask(eng::SceneManager::LoadSceneAsync("S"));
  EXPECT_TRUE(task.IsPending());
  Step(10);
  ASSERT_TRUE(task.IsSucceeded());
  EXPECT_TRUE(task.GetResult());
}

TEST_F(TaskExtensionsTest, InvokeAsyncWaitsForTheNextUpdate) {
  static ActionSealed<int> hub;
  // The hub is static and outlives the test, while its handler captures a local; it is cleared at
  // both ends so no handler is left over.
  hub.Clear();
  int got = 0;
  hub.Register(kUnowned, [&](int v) { got = v; });
  auto t = hub.InvokeAsync(3);
  EXPECT_EQ(got, 0);
  EXPECT_TRUE(t.IsPending());
  Step();
  EXPECT_EQ(got, 3);
  EXPECT_TRUE(t.IsSucceeded());
  hub.Clear();
}

}  // namespace

#pragma once
// Work handed to a World's main thread by other threads (worker results, completions and
// cancellations signalled off the main thread). Each World has its own queue, drained by its
// task scheduler once per frame in the update phase; when the World ends the queue closes
// and work posted later is dropped, so nothing of an ended World runs in the next one.
//
// Code that completes from another thread takes the queue on the main thread, when the work
// starts (completion sources and cancellation sources do), and posts to that queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/SlotTable.h"

namespace eng {

namespace detail {
class TaskStateBase;

// Completion sources of one World not completed yet: at the World's end each is cancelled,
// so a task awaiting something that can no longer come (a scene load) is resumed and freed.
struct SourceRegistry {
  std::mutex mutex;
  SlotTable<std::weak_ptr<TaskStateBase>> entries;

  std::uint32_t Add(std::weak_ptr<TaskStateBase> st, std::uint32_t& generation);
  void Remove(std::uint32_t slot, std::uint32_t generation);
  std::vector<std::shared_ptr<TaskStateBase>> Live();
};

// A source's place in its World's registry (none when made off the main thread).
class SourceTicket {
 public:
  void Track(const std::shared_ptr<TaskStateBase>& st);
  void Release();

 private:
  std::shared_ptr<SourceRegistry> registry_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};
}  // namespace detail

class MainThreadQueue {
 public:
  explicit MainThreadQueue(std::thread::id home);
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // The queue of the World this thread serves: its own World on a main thread, the World of
  // a worker or stand-in thread, else the newest live World's; null without any.
  static std::shared_ptr<MainThreadQueue> Current();
  // Ties this thread (a worker of a World) to `queue` until reset with null.
  static void BindThisThread(std::shared_ptr<MainThreadQueue> queue);

  // Any thread. Runs `fn` at the next drain on the main thread; false (and `fn` dropped)
  // once the World has ended.
  bool Enqueue(std::function<void()> fn);
  // Main thread. Runs what was queued before the call; work queued meanwhile waits for the
  // next drain. Returns how many actions ran.
  int RunPending();
  bool IsEmpty() const;
  // True on the queue's own main thread while its World lives: work may run inline.
  bool RunsHere() const;
  bool closed() const;
  // Drops what is queued and refuses what comes later (the World's end).
  void Close();

  // The same on Current() (dropped when there is no World).
  static void Post(std::function<void()> fn);
  static int Drain();
  static bool Empty();

 private:
  const std::thread::id home_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
  bool closed_ = false;
};

// True on the main thread of a live World; with no World at all, on the process's main
// thread. Never true on a worker because no World happens to be current.
bool IsMainThread();
// Makes sure the current World (if any) runs a task scheduler, so posted work gets drained.
void EnsureTaskScheduler();

}  // namespace eng

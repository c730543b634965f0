#pragma once
// CPU-side data that a render backend mirrors on the GPU (texture pixels, meshes) carries a
// GpuMirror: a process-wide id, never reused, that the backend keys its GPU objects by (an
// address is reused by the next allocation), and whose end tells every listening backend to
// free those objects at its next frame. A copy gets an id of its own.
#include <atomic>
#include <cstdint>
#include <vector>

namespace eng {

class GpuMirror {
 public:
  GpuMirror() : id_(NextId()) {}
  GpuMirror(const GpuMirror&) : id_(NextId()) {}
  GpuMirror& operator=(const GpuMirror&) { return *this; }  // the target keeps its own id
  ~GpuMirror() {
    if (listeners_.load(std::memory_order_acquire) != 0) Released(id_);
  }
  std::uint64_t id() const { return id_; }

  // Process-wide and increasing (ids and content versions share it), never 0.
  static std::uint64_t NextId();

  // For backends: a backend listens while it keeps GPU objects, and takes the ids released
  // since its last look (any thread may release; the backend takes on its own thread).
  static int Listen();
  static void StopListening(int listener);
  static void TakeReleased(int listener, std::vector<std::uint64_t>& out);

 private:
  static void Released(std::uint64_t id);
  static inline std::atomic<int> listeners_{0};
  std::uint64_t id_;
};

}  // namespace eng

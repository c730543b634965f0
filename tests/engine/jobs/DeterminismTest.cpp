// The same job set gives the same bytes on any number of workers: each item writes only its
// own slots, and block boundaries come from the batch size, not from the threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeList.h"
#include "engine/jobs/TransformAccessArray.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// Hashed as raw bytes, so a new member that brought padding would put unspecified bytes into the
// hash.
struct Particle {
  Vector3 position;
  Vector3 velocity;
};

// Folds in each byte by xor, then a multiply that wraps at 64 bits, so byte order counts. Passing
// the last result as `h` chains several buffers into one hash.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t bytes) {
  auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

class Determinism : public testing_support::HeadlessWorld {
 protected:
  // A few frames of a small simulation: integrate, sort by z in a chain of dependent phases,
  // place transforms, and sum per block.
  std::uint64_t RunScene(int workers) {
    JobSystem::SetWorkerCount(workers);
    JobSystem::SetInlineBelow(0);  // every loop on the workers, however small
    // The sorting network needs kParticles to be a power of two. A batch of 37 does not divide
    // 2048, so the last block is a short one of 13 items.
    constexpr int kParticles = 2048, kTransforms = 300, kFrames = 4, kBatch = 37;
    NativeList<Particle> particles(kParticles, Allocator::Persistent);
    for (int i = 0; i < kParticles; ++i) {
      const float f = static_cast<float>(i);
      particles.Add({{std::sin(f) * 10.f, std::cos(f * 0.7f), std::fmod(f * 7.31f, 97.f)},
                     {std::cos(f * 1.3f), 0.5f, std::sin(f * 0.37f) * 3.f}});
    }
    NativeArray<float> keys(kParticles, Allocator::Persistent);
    NativeArray<int> order(kParticles, Allocator::Persistent);
    // Rounds up to one slot per block: (2048 + 36) / 37 = 56.
    NativeArray<float> blockSums((kParticles + kBatch - 1) / kBatch, Allocator::Persistent);
    std::vector<GameObject*> objs;
    TransformAccessArray transforms(kTransforms);
    for (int i = 0; i < kTransforms; ++i) {
      // Every third object hangs under the one before it: 3 under 2, 6 under 5. Object 7,
      // destroyed later, is neither a parent nor a child.
      objs.push_back(GameObject::Create("p" + std::to_string(i), i % 3 == 0 && i > 0 ? objs[i - 1]->transform() : nullptr));
      transforms.Add(objs.back()->transform());
    }

    std::uint64_t hash = 1469598103934665603ull;
    for (int frame = 0; frame < kFrames; ++frame) {
      std::span<Particle> p = particles.AsArray();
      std::span<float> k = keys.AsSpan();
      std::span<int> o = order.AsSpan();
      std::span<float> sums = blockSums.AsSpan();
      JobHandle h = JobSystem::ScheduleParallel(kParticles, kBatch, [p](int i) {
        Particle& q = p[i];
        q.position += q.velocity * (1.f / 60.f);
        if (q.position.y < 0.f) q.velocity.y = -q.velocity.y * 0.8f;
        q.velocity.y -= 9.81f / 60.f;
      });
      // Keys and order start afresh each frame, so the sort never depends on how the last frame
      // left them.
      h = JobSystem::ScheduleParallel(kParticles, 64, [p, k, o](int i) {
        k[i] = p[i].position.z;
        o[i] = i;
      }, h);
      // A bitonic sort: sizes 2 to 2048 take 1 to 11 phases, 66 in all. Each phase waits for the
      // one before through `h`, as it compares what that one swapped.
      for (int size = 2; size <= kParticles; size *= 2)
        for (int j = size / 2; j > 0; j /= 2)
          h = JobSystem::ScheduleParallel(kParticles, 64, [k, o, j, size](int i) {
            // The partner differs in bit j, and the lower index alone handles the pair. With j =
            // 4, item 1 swaps with 5 and item 5 returns, so no two items of a phase touch the same
            // slot.
            const int l = i ^ j;
            if (l <= i) return;
            // Blocks alternate between ascending and descending. At size 2048 the bit is clear for
            // every index, so the last pass leaves all keys ascending.
            const bool up = (i & size) == 0;
            if (up ? k[i] > k[l] : k[i] <= k[l]) {
              std::swap(k[i], k[l]);
              std::swap(o[i], o[l]);
            }
          }, h);
      JobHandle sum = JobSystem::ScheduleBatch(kParticles, kBatch, [p, sums](int begin, int end) {
        float s = 0.f;
        for (int i = begin; i < end; ++i) s += p[i].position.x * 0.5f + p[i].position.z;
        // Relies on blocks starting at multiples of kBatch: begin 74 writes slot 2. Float sums
        // depend on grouping, so moved boundaries could change the bytes.
        sums[begin / kBatch] = s;
      }, h);
      // Takes the particles with the 300 lowest z values. It may overlap the sum job, since both
      // wait for the sort and merely read the particles.
      JobHandle place = JobSystem::ScheduleParallel(transforms, 8, [p, o](int i, TransformAccess& t) {
        const Particle& q = p[o[i]];
        t.SetPosition(q.position);
        t.SetRotation(QuatFromEuler({q.velocity.x * 10.f, q.velocity.z * 20.f, 0.f}));
      }, h);
      // Nothing may still be running when an object is destroyed below or when the next frame
      // starts writing.
      JobSystem::CombineDependencies({sum, place}).Complete();
      if (frame == 1) Object::DestroyImmediate(objs[7]);  // one transform goes away mid-run
    }
    hash = Fnv(hash, particles.AsReadOnly().data(), sizeof(Particle) * kParticles);
    hash = Fnv(hash, keys.AsReadOnly().data(), sizeof(float) * kParticles);
    hash = Fnv(hash, order.AsReadOnly().data(), sizeof(int) * kParticles);
    hash = Fnv(hash, blockSums.AsReadOnly().data(), sizeof(float) * blockSums.length());
    for (int i = 0; i < kTransforms; ++i) {
      // The destroyed object's slot reads as null and adds nothing to the hash.
      if (!transforms[i]) continue;
      const Vector3 lp = transforms[i]->localPosition();
      const Quaternion lr = transforms[i]->localRotation();
      hash = Fnv(hash, &lp, sizeof(lp));
      hash = Fnv(hash, &lr, sizeof(lr));
    }
    return hash;
  }
};

}  // namespace

TEST_F(Determinism, TheSameJobsGiveTheSameHashOnOneTwoFourAndEightWorkers) {
  const int inlineBelow = JobSystem::InlineBelow();
  // The run without workers is the reference for the others. RunScene leaves its own job settings
  // behind, so the inline size is saved first and both settings are put back at the end.
  const std::uint64_t inlineHash = RunScene(0);
  for (int workers : {1, 2, 4, 8}) EXPECT_EQ(RunScene(workers), inlineHash) << workers << " workers";
  JobSystem::SetInlineBelow(inlineBelow);
  JobSystem::SetWorkerCount(-1);
}

/*
 * Moves registered transforms along x on a sine of game time, using three parallel arrays that
 * share one index. Register adds entries and Unregister only marks them inactive; ManualUpdate
 * runs the parallel job, waits for it, and then lets CleanUp drop dead entries.
 */
#include "gameplay/collision/OscillationSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/jobs/JobSystem.h"

void OscillationSystem::Awake() {
  MonoSingleton::Awake();
  if (IsRegisteredInstance()) live_ = this;
}

void OscillationSystem::OnDestroy() {
  transforms_.CompleteJob();
  oscillatorData_.Dispose();
  oscillatorRefs_.clear();
  transforms_.Clear();
}

void OscillationSystem::Register(eng::Transform* unitTransform, const CapabilityPack& pack, CapabilityFlags flags) {
  if (!HasFlag(flags, CapabilityFlags::Oscillate)) return;
  if (OscillationSystem* system = Instance()) system->RegisterInterval(unitTransform, pack.Oscillator.Get());
}

void OscillationSystem::Unregister(IOscillator* oscillator) {
  OscillationSystem* system = live_.Get();
  if (!system || !oscillator) return;
  for (std::size_t i = 0; i < system->oscillatorRefs_.size(); ++i)
    if (system->oscillatorRefs_[i].Oscillator.Get() == oscillator) {
      // The slot stays in place to keep the arrays aligned; the job skips it and CleanUp removes
      // it.
      system->oscillatorData_[static_cast<int>(i)].IsActive = false;
      return;
    }
}

void OscillationSystem::RegisterInterval(eng::Transform* t, IOscillator* oscillator) {
  // Without a transform or an oscillator there is nothing to swing.
  if (!t || !oscillator || !oscillatorData_.IsCreated()) return;
  OscillatorData d;
  d.IsActive = true;
  d.Speed = _speed;
  // LeftOffset counts as a distance to the left of x = 0: left 2 and right 4 give radius 3 and
  // midpoint 1, a swing from -2 to 4.
  d.Radius = (oscillator->RightOffset() + oscillator->LeftOffset()) * 0.5f;
  d.MidPoint = oscillator->RightOffset() - d.Radius;
  d.Phase = eng::Random::Range(0.f, 10.f);
  oscillatorRefs_.push_back(ManagedOscillatorRefs{InterfaceRef<IOscillator>(oscillator)});
  transforms_.Add(t);
  oscillatorData_.Add(d);
}

void OscillationSystem::ManualUpdate() {
  if (transforms_.length() == 0) return;
  const float now = static_cast<float>(eng::Time::time());
  const OscillatorData* data = oscillatorData_.AsReadOnly().data();
  eng::JobHandle job = eng::JobSystem::ScheduleParallel(transforms_, 64, [data, now](int i, eng::TransformAccess& t) {
    const OscillatorData& d = data[i];
    if (!d.IsActive) return;
    eng::Vector3 p = t.position();
    // Computed from absolute time, so x gathers no drift and uneven frames do not change the path.
    p.x = d.MidPoint + d.Radius * std::sin(d.Phase + d.Speed * now);
    t.SetPosition(p);
  });
  eng::JobSystem::Complete(job);
  transforms_.CompleteJob();
  CleanUp();
}

void OscillationSystem::CleanUp() {
  // Backwards, because the last entry fills the gap and must already have been checked.
  for (int i = transforms_.length() - 1; i >= 0; --i) {
    const auto& ref = oscillatorRefs_[static_cast<std::size_t>(i)];
    // A destroyed transform can no longer move either.
    if (oscillatorData_[i].IsActive && ref.Oscillator && transforms_.IsValid(i)) continue;
    transforms_.RemoveAtSwapBack(i);
    oscillatorData_.RemoveAtSwapBack(i);
    oscillatorRefs_[static_cast<std::size_t>(i)] = oscillatorRefs_.back();
    oscillatorRefs_.pop_back();
  }
}

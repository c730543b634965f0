#pragma once
// Sways the oscillating road items: each registered item's world x follows a sine between
// its left and right offsets, y and z untouched, in one parallel job per frame. Road items
// register when they are initialised and unregister when despawned; an unregistered entry
// stops at once and leaves the arrays at the next tick that has entries. The level drivers
// tick it (ManualUpdate).
#include <cstdint>
#include <vector>

#include "engine/jobs/NativeList.h"
#include "engine/jobs/TransformAccessArray.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/components/CapabilityPack.h"

struct OscillatorData {
  bool IsActive = false;
  float Speed = 0.f;     // radians per second
  float Phase = 0.f;     // radians
  float MidPoint = 0.f;  // centre x
  float Radius = 0.f;    // amplitude
};

struct ManagedOscillatorRefs {
  InterfaceRef<IOscillator> Oscillator;
};

class OscillationSystem : public MonoSingleton<OscillationSystem> {
 public:
  static constexpr int kInitialCapacity = 1000;

  // The speed every new entry gets.
  float _speed = 1.5f;

  static void Fields(eng::FieldTable<OscillationSystem>& t) { ENG_FIELD_LIST(t, _speed); }

  // Registers the transform with the pack's oscillator when the flags hold Oscillate.
  static void Register(eng::Transform* unitTransform, const CapabilityPack& pack, CapabilityFlags flags);
  // Marks the oscillator's first entry inactive; nothing without an instance or an entry.
  static void Unregister(IOscillator* oscillator);

  void RegisterInterval(eng::Transform* t, IOscillator* oscillator);
  void ManualUpdate();

  int Count() const { return transforms_.length(); }
  const OscillatorData& DataAt(int i) const { return oscillatorData_[i]; }

  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CleanUp();

  std::vector<ManagedOscillatorRefs> oscillatorRefs_;
  eng::TransformAccessArray transforms_{kInitialCapacity};
  eng::NativeList<OscillatorData> oscillatorData_{kInitialCapacity, eng::Allocator::Persistent, "OscillationSystem"};

  // The live instance, for the entry points that must not create one.
  static inline eng::Ref<OscillationSystem> live_;
};

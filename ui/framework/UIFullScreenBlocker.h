#pragma once
// One full-screen overlay, on its own canvas above the layer stack, that swallows every touch
// while some flow must not be interrupted. Each flow holds it under a key of its own; the
// overlay stays up until the last key is released.
//
// Keys are a set, not counters: locking a held key again changes nothing, and one Unlock
// releases it whoever locked it, so a key belongs to one flow at a time. Unlock(-1) releases
// every key. Flows that can fail or be cancelled between lock and unlock hold the key through
// FullScreenBlockerHold, which releases it on every way out.
//
// Keys in use: 0 new-era transition, 2 continue of the end panels, 3 free claim of the victory
// panel, 7 keep-playing confirm, 8 closing the reward popup, 36 starting a run from the menu,
// 99 the reward fly.
#include <cstdint>
#include <set>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "framework/core/MonoSingleton.h"

class UIFullScreenBlocker : public MonoSingleton<UIFullScreenBlocker> {
 public:
  static constexpr std::int32_t kReleaseAll = -1;

  eng::Ref<eng::Canvas> canvas;

  void Lock(std::int32_t key);
  void Unlock(std::int32_t key);

  bool IsLocked() const { return !lockKeys_.empty(); }
  bool IsHeld(std::int32_t key) const { return lockKeys_.count(key) != 0; }
  const std::set<std::int32_t>& lockKeys() const { return lockKeys_; }

  // Load-time default: the canvas on this object.
  void OnValidate() override;
  void OnEnable() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UIFullScreenBlocker>& t) { ENG_FIELD_LIST(t, canvas); }

 private:
  std::set<std::int32_t> lockKeys_;
};

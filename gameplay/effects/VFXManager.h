#pragma once
// A row of effect objects on a scene object, switched on by index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

class VFXManager : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> vfxList;

  static void Fields(eng::FieldTable<VFXManager>& t) { ENG_FIELD_LIST(t, vfxList); }
  bool WantsUpdate() const override { return false; }

  void PlayVFXByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(vfxList.size())) return;
    if (eng::GameObject* go = vfxList[static_cast<std::size_t>(index)].Get()) go->SetActive(true);
  }
};

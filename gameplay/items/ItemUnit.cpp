#include "gameplay/items/ItemUnit.h"

#include "engine/core/GameObject.h"

void ItemUnit::OnValidate() {
  PoolEntity::OnValidate();
  if (!_components.empty() || !gameObject()) return;
  for (IComponent* c : gameObject()->GetComponents<IComponent>()) _components.emplace_back(c);
}

void ItemUnit::Initialize() {
  for (auto& c : _components)
    if (IComponent* component = c.Get()) component->Initialize();
}

#pragma once
// Soldiers that stand on a road item (a soldier ball's slot, a capacity gate's slots) go back
// to their pool detached from it and at their own scale.
class CharacterUnit;

namespace ItemSoldiers {
void ReturnToPool(CharacterUnit* unit);
}

/*
 * Fills in a missing move variable from the shared config at Initialize; one that is set already
 * is kept.
 */
#include "gameplay/components/MovementComponent.h"

#include "data/config/ConfigHolder.h"
#include "engine/reflect/FieldCodecs.h"

void MovementComponent::Fields(eng::FieldTable<MovementComponent>& t) {
  t.Base<BaseComponent>();
  ENG_FIELD_LIST(t, moveVariable);
}

void MovementComponent::Initialize() {
  if (!moveVariable) {
    ConfigHolder* holder = ConfigHolder::Instance();
    // Any link may be null; the variable then stays null too.
    if (holder && holder->GamePlayVariable && holder->GamePlayVariable->CharacterVariable)
      moveVariable = holder->GamePlayVariable->CharacterVariable->MoveVariable;
  }
  onMovementComplete_.Reset();
}

// Test and benchmark programs run without the game's start-up: register every folder's
// configuration asset types before main, so that loading the shipped configuration folder
// finds each type its files name. Compiled into each program that links the game.
#include "services/GameTypes.h"

namespace {
const bool registered = (GameTypes::RegisterConfigAssets(), true);
}  // namespace

#include "framework/shell/ShellTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/shell/SoundManager.h"

void ShellTypes::Register() { eng::RegisterComponent<SoundManager>("SoundManager"); }

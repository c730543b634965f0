/*
 * Marks its own game object persistent at start, so scene changes leave it.
 */
#include "framework/shell/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void GameManager::Start() { eng::DontDestroyOnLoad(gameObject()); }

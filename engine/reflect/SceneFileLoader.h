#pragma once
// Installs, in the current World, the loader for scene files (assets/scenes/<name>.json)
// and the by-name loader of templates. The World's constructor calls it.
namespace eng {
void InstallSceneFileLoader();
}

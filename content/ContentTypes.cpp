/*
 * Ties each live-content component type to the text name it is registered under, spelled like the
 * type.
 */
#include "content/ContentTypes.h"

#include "content/download/DownloadScreens.h"
#include "engine/reflect/ComponentRegistry.h"

void ContentTypes::Register() {
  eng::RegisterComponent<DownloadItemUI>("DownloadItemUI");
  eng::RegisterComponent<DownloadManagerUI>("DownloadManagerUI");
  eng::RegisterComponent<MapSelectionUI>("MapSelectionUI");
}

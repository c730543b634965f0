/*
 * Logs the screen's size, safe area and cutout count once at start, then opens the info button's
 * tooltip by calling its click handler directly, without a pointer event.
 */
#include "tools/widgets/WidgetsDemo.h"

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/platform/Screen.h"

void WidgetsDemo::Register() { eng::RegisterComponent<WidgetsDemo>("WidgetsDemo"); }

void WidgetsDemo::Start() {
  const eng::Rect safe = eng::Screen::safeArea();
  eng::Log::Info("widgets demo on {} x {} (safe area {} {} {} {}, {} cutouts)", eng::Screen::width(), eng::Screen::height(),
                 safe.x, safe.y, safe.width, safe.height, eng::Screen::cutouts().size());
  // With no button assigned, the demo still runs with the tooltip closed.
  if (UIButtonTextPopup* b = infoButton.Get()) b->OnButtonClicked();
}

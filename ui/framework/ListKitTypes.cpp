/*
 * Makes the list and view components known to the engine by name, in one call of Register.
 * Component types get a name string, the animators and transitions register through their own
 * functions, and six IFS_Data methods become callable by name.
 */
#include "ui/framework/ListKitTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/IFS_Element.h"
#include "ui/framework/placeholder/ScrollSnap.h"
#include "ui/framework/scroll/SlideStaggerAnimator.h"
#include "ui/framework/views/FadeTransition.h"
#include "ui/framework/views/PageRouter.h"
#include "ui/framework/views/PopupRouter.h"
#include "ui/framework/views/UIView.h"

void ListKitTypes::Register() {
  SlideStaggerAnimator::Register();
  eng::RegisterComponent<IFS_Data>("IFS_Data");
  eng::RegisterComponent<IFS_Element>("IFS_Element");
  eng::RegisterComponent<ScrollSnap>("ScrollSnap");
  UITransitionAssets::RegisterKinds();
  eng::RegisterComponent<UIView>("UIView");
  eng::RegisterComponent<PageRouter>("PageRouter");
  eng::RegisterComponent<PopupRouter>("PopupRouter");
  // The deferred refresh of a scroll and the editor's test jumps are called by name.
  eng::RegisterMethod<IFS_Data>("InitData", static_cast<void (IFS_Data::*)()>(&IFS_Data::InitData));
  // The string is what a caller by name must match, while the compiler checks only the pointer.
  // When a method is renamed, the string must stay as it is or change together with its callers.
  eng::RegisterMethod<IFS_Data>("ReloadData", &IFS_Data::ReloadData);
  eng::RegisterMethod<IFS_Data>("PushToHead", &IFS_Data::PushToHead);
  eng::RegisterMethod<IFS_Data>("JumpToElementTopTest", &IFS_Data::JumpToElementTopTest);
  eng::RegisterMethod<IFS_Data>("JumpToElementBottomTest", &IFS_Data::JumpToElementBottomTest);
  eng::RegisterMethod<IFS_Data>("JumpToElementMiddleTest", &IFS_Data::JumpToElementMiddleTest);
}

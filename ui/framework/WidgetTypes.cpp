/*
 * Binds the widget component classes, and then a selection of their methods, to the strings that
 * templates and scene events use. The first block makes each class known by name; the second lets
 * an event reach a method by name. Some methods are registered on a base class or interface that
 * has no component entry of its own here. The function keeps no state, and its whole effect is on
 * the engine's registries.
 */
#include "ui/framework/WidgetTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "ui/framework/AnimScaleButton.h"
#include "ui/framework/AnimShowPopup.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/framework/LayoutElementStateHandle.h"
#include "ui/framework/LocalizedTextStateHandle.h"
#include "ui/framework/RectTransformStateHandle.h"
#include "ui/framework/TextStyleStateHandler.h"
#include "ui/framework/TransformStateHandle.h"
#include "ui/framework/ButtonClickEffect.h"
#include "ui/framework/ButtonPlaySound.h"
#include "ui/framework/ButtonPressEffect.h"
#include "ui/framework/ButtonScaleEffect.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/LoadingAdsPanel.h"
#include "ui/framework/LoadingUIPanel.h"
#include "ui/framework/NotifyElement.h"
#include "ui/framework/NotifyElementWithMutilpleKeys.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/framework/PanelBase.h"
#include "ui/framework/PopupAnimation.h"
#include "ui/framework/SliderValidator.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/framework/UIFunctionLockElement.h"
#include "ui/framework/UILoadingManager.h"
#include "ui/framework/UISkipAdsImage.h"
#include "ui/framework/CenteredGridLayoutGroup.h"
#include "ui/framework/CustomCanvasScaler.h"
#include "ui/framework/SafeAreaUIAdjuster.h"
#include "ui/framework/CurvedTextByCurve.h"
#include "ui/framework/DotUpdate.h"
#include "ui/framework/HorizontalGradientRenderer.h"
#include "ui/framework/ImageReferenceManager.h"
#include "ui/framework/LocalizedTextBinder.h"
#include "ui/framework/SimpleUIRotator.h"
#include "ui/framework/SoundUIElement.h"
#include "ui/framework/TextReferenceManager.h"
#include "ui/framework/UIPlaySoundOnEnable.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/framework/UIButtonTextPopup.h"
#include "ui/framework/UIDeselected.h"
#include "ui/framework/UITextPopup.h"

// A new widget needs an entry here before data can name it through this function, and a second
// entry below for each method that scene events should reach. A method that only C++ code calls
// needs no entry, as with the Show method of UITextPopup.
void WidgetTypes::Register() {
  // The template argument is the C++ class and the string is its name in data. The compiler checks
  // the class but not the string, so a typing mistake in the string still builds.
  eng::RegisterComponent<ButtonScaleEffect>("ButtonScaleEffect");
  eng::RegisterComponent<ButtonPressEffect>("ButtonPressEffect");
  eng::RegisterComponent<AnimScaleButton>("AnimScaleButton");
  eng::RegisterComponent<ButtonPlaySound>("ButtonPlaySound");
  eng::RegisterComponent<ButtonClickEffect>("ButtonClickEffect");
  eng::RegisterComponent<PanelBase>("PanelBase");
  eng::RegisterComponent<PopupAnimation>("PopupAnimation");
  eng::RegisterComponent<UIFullScreenBlocker>("UIFullScreenBlocker");
  eng::RegisterComponent<LoadingUIPanel>("LoadingUIPanel");
  eng::RegisterComponent<LoadingAdsPanel>("LoadingAdsPanel");
  // The manager is registered next to the two panels it switches, because its own references to
  // them are fields filled from data.
  eng::RegisterComponent<UILoadingManager>("UILoadingManager");
  eng::RegisterComponent<UISkipAdsImage>("UISkipAdsImage");
  eng::RegisterComponent<ImageSlider>("ImageSlider");
  eng::RegisterComponent<SliderValidator>("SliderValidator");
  eng::RegisterComponent<NotifyFactory>("NotifyFactory");
  eng::RegisterComponent<NotifyElement>("NotifyElement");
  // The spelling is part of the name that data uses. Correcting it in the string alone would break
  // any template that holds the present form.
  eng::RegisterComponent<NotifyElementWithMutilpleKeys>("NotifyElementWithMutilpleKeys");
  eng::RegisterComponent<NotifyScaleAnim>("NotifyScaleAnim");
  eng::RegisterComponent<AnimShowPopup>("AnimShowPopup");
  eng::RegisterComponent<ImageStateHandle>("ImageStateHandle");
  eng::RegisterComponent<LocalizedTextStateHandle>("LocalizedTextStateHandle");
  eng::RegisterComponent<LayoutElementStateHandle>("LayoutElementStateHandle");
  eng::RegisterComponent<RectTransformStateHandle>("RectTransformStateHandle");
  eng::RegisterComponent<TransformStateHandle>("TransformStateHandle");
  eng::RegisterComponent<TextStyleStateHandler>("TextStyleStateHandler");
  // The lock element does not ask for per-frame updates, so its state changes when something calls
  // UpdateLock; that method is therefore also registered below.
  eng::RegisterComponent<UIFunctionLockElement>("UIFunctionLockElement");
  eng::RegisterComponent<ToggleEffector>("ToggleEffector");
  eng::RegisterComponent<UIDeselected>("UIDeselected");
  eng::RegisterComponent<SoundUIElement>("SoundUIElement");
  eng::RegisterComponent<UIPlaySoundOnEnable>("UIPlaySoundOnEnable");
  eng::RegisterComponent<UITextPopup>("UITextPopup");
  eng::RegisterComponent<UIButtonTextPopup>("UIButtonTextPopup");
  eng::RegisterComponent<CustomCanvasScaler>("CustomCanvasScaler");
  eng::RegisterComponent<SafeAreaUIAdjuster>("SafeAreaUIAdjuster");
  eng::RegisterComponent<CenteredGridLayoutGroup>("CenteredGridLayoutGroup");
  eng::RegisterComponent<CurvedTextByCurve>("CurvedTextByCurve");
  eng::RegisterComponent<HorizontalGradientRenderer>("HorizontalGradientRenderer");
  eng::RegisterComponent<DotUpdate>("DotUpdate");
  eng::RegisterComponent<SimpleUIRotator>("SimpleUIRotator");
  eng::RegisterComponent<LocalizedTextBinder>("LocalizedTextBinder");
  // These two classes live in a nested namespace, but their registered names leave it out. Another
  // class with the same short name would need a different string.
  eng::RegisterComponent<Game::Utilities::ImageReferenceManager>("ImageReferenceManager");
  eng::RegisterComponent<Game::Utilities::TextReferenceManager>("TextReferenceManager");

  // Method entries pair a class with a method name, so the same name can serve several classes:
  // PlayAnim appears here for AnimScaleButton and further down for PopupShowAnimationBase.
  eng::RegisterMethod<AnimScaleButton>("PlayAnim", &AnimScaleButton::PlayAnim);
  eng::RegisterMethod<AnimScaleButton>("StopAnim", &AnimScaleButton::StopAnim);
  eng::RegisterMethod<ButtonPlaySound>("PlaySound", &ButtonPlaySound::PlaySound);
  eng::RegisterMethod<ButtonClickEffect>("PlayParticles", &ButtonClickEffect::PlayParticles);
  // Registered on the base class rather than on each concrete animation. If the method is virtual,
  // calling it through this member pointer runs the override of the actual object.
  eng::RegisterMethod<PopupShowAnimationBase>("PlayAnim", &PopupShowAnimationBase::PlayAnim);
  // The state handles get both forms of the state change from their shared base, so the name and
  // signature need keeping in step in one place only.
  eng::RegisterMethod<AnimationStateBase>("SetupState", &AnimationStateBase::SetupState);
  eng::RegisterMethod<AnimationStateBase>("SetupStateSmooth", &AnimationStateBase::SetupStateSmooth);
  eng::RegisterMethod<TextStyleStateHandler>("SetTextState", &TextStyleStateHandler::SetTextState);
  eng::RegisterMethod<UIFunctionLockElement>("UpdateLock", &UIFunctionLockElement::UpdateLock);
  // This is the panel's own SetActive, a separate entry from the activation of the game object.
  eng::RegisterMethod<PanelBase>("SetActive", &PanelBase::SetActive);
  eng::RegisterMethod<NotifyScaleAnim>("StartScaleAnim", &NotifyScaleAnim::StartScaleAnim);
  eng::RegisterMethod<NotifyScaleAnim>("StopScaleAnim", &NotifyScaleAnim::StopScaleAnim);
  eng::RegisterMethod<ToggleEffector>("SetIsOnWithoutNotify", &ToggleEffector::SetIsOnWithoutNotify);
  eng::RegisterMethod<ToggleEffector>("SetState", &ToggleEffector::SetState);
  eng::RegisterMethod<ToggleEffector>("SetStateSmooth", &ToggleEffector::SetStateSmooth);
  // Hide takes no arguments, so an event can close the tooltip directly; Show needs a key and an
  // owner and is left to code.
  eng::RegisterMethod<UITextPopup>("Hide", &UITextPopup::Hide);
  // Bound on the interface, so a binding to Play or Stop does not depend on a concrete animation
  // class.
  eng::RegisterMethod<IUIAnimation>("Play", &IUIAnimation::Play);
  eng::RegisterMethod<IUIAnimation>("Stop", &IUIAnimation::Stop);
}

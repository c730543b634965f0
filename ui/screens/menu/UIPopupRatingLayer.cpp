/*
 * Runs the rate button from tap to close. Awake prepares the store link and tries to create a
 * review client; a tap then goes either straight to the link or into a coroutine that requests a
 * review, launches it and waits for both by polling once a frame. Failures inside the review are
 * turned into the link route, while exceptions are caught one level up and only close the popup.
 */
#include "ui/screens/menu/UIPopupRatingLayer.h"

#include <exception>

#include "data/service/DataManager.h"
#include "engine/async/Waits.h"
#include "engine/async/StartTask.h"
#include "engine/core/Log.h"
#include "engine/input/Clipboard.h"
#include "framework/core/BuildInfo.h"
#include "ui/framework/LayerManager.h"

// Puts the package id in place of the first "{0}", which is the three characters replaced:
// "open?id={0}" with id "abc" gives "open?id=abc". A pattern without the placeholder comes back
// unchanged, and a null one gives an empty string.
std::string UIPopupRatingLayer::StoreLinkFor(const char* pattern) {
  std::string link = pattern ? pattern : "";
  const std::string id = BuildInfo::PackageId();
  if (const auto at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, id);
  return link;
}

void UIPopupRatingLayer::Awake() {
  LayerBase::Awake();
  storeLink = StoreLinkFor(BuildInfo::StoreAppLinkScheme());
  try {
    reviewManager = eng::sdk::InAppReview().CreateClient();
  } catch (const std::exception&) {
    reviewManager.reset();  // the store link stands in
  }
  if (eng::Button* b = button.Get()) {
    // Remembers which button got the listener, so OnDestroy removes the handle from that same
    // button even if the public field has been pointed elsewhere since.
    hooked_ = button;
    handle_ = b->onClick.AddListener(this, [this] { OnRateButtonClicked(); });
  }
}

void UIPopupRatingLayer::OnDestroy() {
  if (eng::Button* b = hooked_.Get()) b->onClick.RemoveListener(handle_);
  hooked_ = {};
  LayerBase::OnDestroy();
}

void UIPopupRatingLayer::OnRateButtonClicked() {
  // Recorded first, whatever the review then does.
  DataManager::SetRateUs();
  eng::Log::Info("rating: the player rates (in-app review {})", useInAppRating ? "on" : "off");
  if (useInAppRating) {
    eng::StartTask(this, ShowInAppRatingAsync());
    // The coroutine closes the popup when the review ends; falling through would open the store
    // link and close at once.
    return;
  }
  OpenStoreRating();
  CloseOwnGroup();
}

void UIPopupRatingLayer::OpenStoreRating() {
  if (eng::Clipboard::OpenURL(storeLink)) {
    eng::Log::Info("rating: store link opened");
    return;
  }
  const std::string page = StoreLinkFor(BuildInfo::StoreWebPage());
  eng::Log::Warning("rating: the store link could not be opened; opening the store's web page");
  if (!eng::Clipboard::OpenURL(page)) eng::Log::Warning("rating: the store's web page could not be opened either");
}

eng::Task<void> UIPopupRatingLayer::ShowInAppRatingAsync() {
  try {
    co_await ShowAndroidInAppReviewAsync();
  } catch (const std::exception& e) {
    // Not shown to the player; the popup must not stay up.
    eng::Log::Error("rating: the in-app review failed: {}", e.what());
    eng::CrashReports::Report("in-app review failed", e.what());
    CloseOwnGroup();
  }
}

eng::Task<void> UIPopupRatingLayer::ShowAndroidInAppReviewAsync() {
  if (!reviewManager) {
    eng::Log::Info("rating: no in-app review client; store link");
    OpenStoreRating();
    CloseOwnGroup();
    co_return;
  }
  // The operation may be null, which ends the wait at once and counts as a failure below, logged
  // as error -1. Success also needs a result, because the launch takes it as its input.
  std::shared_ptr<eng::sdk::ReviewOperation> request = reviewManager->RequestReviewFlow();
  while (request && !request->IsDone()) {
    auto frame = eng::NextFrame();
    co_await frame;
  }
  if (!request || request->Error() != 0 || !request->Result()) {
    eng::Log::Info("rating: review request failed (error {}); store link", request ? request->Error() : -1);
    OpenStoreRating();
    CloseOwnGroup();
    co_return;
  }
  std::shared_ptr<eng::sdk::ReviewOperation> launch = reviewManager->LaunchReviewFlow(request->Result());
  while (launch && !launch->IsDone()) {
    auto frame = eng::NextFrame();
    co_await frame;
  }
  // Error 0 says only that the flow ended; whether the player left a rating is not read here.
  if (!launch || launch->Error() != 0) {
    eng::Log::Info("rating: review launch failed (error {}); store link", launch ? launch->Error() : -1);
    OpenStoreRating();
  } else {
    eng::Log::Info("rating: in-app review done");
  }
  request.reset();
  launch.reset();
  CloseOwnGroup();
}

// Catches its own exceptions because it also runs inside the catch handler of
// ShowInAppRatingAsync. One escaping from the normal path would land in that handler and ask for
// the close a second time.
void UIPopupRatingLayer::CloseOwnGroup() {
  try {
    LayerManager* layers = LayerManager::Instance();
    if (!layers || !layers->CloseLayerGroupOf(LayerType::PopupRatingLayer))
      eng::Log::Warning("rating: its group is not on the stack");
  } catch (const std::exception& e) {
    eng::Log::Error("rating: closing failed: {}", e.what());
    eng::CrashReports::Report("rating popup close failed", e.what());
  }
}

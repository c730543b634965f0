/*
 * Creates the shared ad manager on first use and replaces or disposes of it through one static
 * pointer.
 */
#include "services/ads/AdsManager.h"

#include "services/MediationAdManager.h"

namespace AdMod {

BaseAdManager* AdsManager::Instance() {
  if (!held_) Initialize();
  return held_.get();
}

void AdsManager::Initialize() {
  if (held_) return;
  held_ = std::make_shared<MediationAdManager>();
  held_->Initialize();
}

void AdsManager::Reset() {
  if (!held_) return;
  // held_ is emptied before Dispose runs, so Current() returns null during the disposal.
  std::shared_ptr<BaseAdManager> old = std::move(held_);
  held_.reset();
  old->Dispose();
}

void AdsManager::Hold(std::shared_ptr<BaseAdManager> manager) {
  Reset();
  held_ = std::move(manager);
}

}  // namespace AdMod

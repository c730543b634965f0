/*
 * Plays the offer chain on every fifth check and hands control back to the event queue once the
 * chain closes. Play starts the manager, whose close event leads through OnOfferPackClosed to
 * EndAfterFrame, which calls EndEvent.
 */
#include "ui/screens/shop/offers/CheckShowOfferLayer.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

void CheckShowOfferLayer::Awake() {
  UIEventBase::Awake();
  GameEventBus::OnOfferPackClosed.Add(this, &CheckShowOfferLayer::OnOfferPackClosed);
  GameEventBus::OnNewEraTriggered.Add(this, &CheckShowOfferLayer::OnNewEraTriggered);
}

void CheckShowOfferLayer::OnDestroy() {
  GameEventBus::OnOfferPackClosed.Remove(this, &CheckShowOfferLayer::OnOfferPackClosed);
  GameEventBus::OnNewEraTriggered.Remove(this, &CheckShowOfferLayer::OnNewEraTriggered);
  UIEventBase::OnDestroy();
}

eng::Task<bool> CheckShowOfferLayer::CheckRequire() {
  // The old value is tested, so counts 0, 5 and 10 pass. The count also rises when no pack is
  // valid, and that turn is then used up.
  const std::int32_t taken = checkCount++;
  if (taken % 5 != 0) co_return false;
  OfferPackManager* manager = OfferPackManager::Instance();
  co_return manager != nullptr && !manager->GetValidOfferPacks().empty();
}

void CheckShowOfferLayer::Play() {
  if (OfferPackManager* manager = OfferPackManager::Instance()) manager->ShowOfferPack(true);
  else OnOfferPackClosed();
}

void CheckShowOfferLayer::OnOfferPackClosed() { eng::StartTask(this, EndAfterFrame()); }

eng::Task<void> CheckShowOfferLayer::EndAfterFrame() {
  auto wait = eng::NextFrame();
  co_await wait;
  // The callback is taken out and cleared before it runs. A second close finds nothing to call,
  // and a new EndEvent set during the call is not overwritten.
  std::function<void()> next = std::move(EndEvent);
  EndEvent = nullptr;
  if (next) next();
}

#pragma once
// The purchase service. So far only the payment provider, which the remote configuration may
// switch at start.
#include "framework/core/MonoSingleton.h"
#include "ui/screens/PaymentProvider.h"

class PurchaseManager : public MonoSingleton<PurchaseManager> {
 public:
  PaymentProvider CurrentPaymentProvider = PaymentProvider::StandardIAP;

  // The web shop when true, else the standard store.
  void SetPaymentProvider(bool useWebShop) {
    CurrentPaymentProvider = useWebShop ? PaymentProvider::WebShop : PaymentProvider::StandardIAP;
  }
  // The live instance, or null; unlike Instance() it never creates one.
  static PurchaseManager* Existing() { return eng::FindFirstObjectByType<PurchaseManager>(); }

  bool WantsUpdate() const override { return false; }
};

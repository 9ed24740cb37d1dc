#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/store/Store.h"

class IStoreService;

// What a finished store purchase reports.
struct StorePurchaseArgs {
  std::string productId;
  std::string storeId;
};
struct StorePurchaseFailure {
  std::string productId;
  std::string reason;
};

// Buys shop products through the store: one purchase at a time, only what
// the purchase rule allows, the waiting notice shown meanwhile. A paid
// product's goods, its purchase record and the note of its receipt are saved
// together before the store forgets the receipt, so a payment is granted
// once, also after a crash or from a receipt found at start.
class StoreHandlerService final : public AbstractService {
 public:
  // With `afterStartup`, the receipts found at start wait for the start-up
  // sequence: the content and the save must be loaded before a grant.
  explicit StoreHandlerService(IStoreService* store, bool afterStartup = false);

  void OnInit() override;
  void OnDestroy() override;

  void Purchase(const std::string& productId, std::optional<int32_t> seed = std::nullopt);
  // Null when the store does not know the product (or has not started).
  const store::Product* GetProductData(const std::string& storeId) const;
  bool IsPending() const { return pending_; }

  Event<StoreHandlerService*, const StorePurchaseArgs&> PurchaseSucceeded;
  Event<StoreHandlerService*, const StorePurchaseFailure&> PurchaseFailed;

 private:
  void OnStoreInitialized(IStoreService*, bool ok);
  void OnStartupCompleted();
  void RestoreReceipts();
  void Fail(const std::string& productId, const std::string& reason);
  void Grant(const std::string& productId, const store::Receipt& receipt, std::optional<int32_t> seed);
  void Consume(const std::string& receiptId);

  IStoreService* store_;
  bool afterStartup_;
  bool storeReady_ = false;
  bool started_ = false;
  bool pending_ = false;
};

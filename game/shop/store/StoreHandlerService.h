#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/store/Store.h"

class IStoreService;
class SaveService;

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
// product's goods, its purchase record and the note of its receipt (the meta
// context's GrantedReceipts, written with the shop record) go into the
// player's state together, and the store forgets the receipt only after a
// save that reached the disk holds them: at once when the grant's own save
// writes, else after the next save that does (before launch, during the
// exit, while saving is stopped or failing). A process that dies first
// leaves the receipt, and the next start grants it once; a receipt whose
// note the loaded save holds is only consumed. The receipts found at start
// are granted that way too.
class StoreHandlerService final : public AbstractService {
 public:
  // `save` may be null (tests): nothing is saved, so no receipt is consumed
  // but one whose note the state already holds. With `afterStartup`, the
  // receipts found at start wait for the start-up sequence: the content and
  // the save must be loaded before a grant.
  StoreHandlerService(IStoreService* store, SaveService* save, bool afterStartup = false);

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
  void OnSaved();
  void Consume(const std::string& receiptId);

  IStoreService* store_;
  SaveService* save_;
  bool afterStartup_;
  bool storeReady_ = false;
  bool started_ = false;
  bool pending_ = false;
  // Granted, noted, and not yet in a save that reached the disk.
  std::vector<std::string> unsaved_;
};

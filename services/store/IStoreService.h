#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/IService.h"
#include "framework/utils/Event.h"
#include "platform/store/Store.h"

// The store of in-app products: what it sells, paying for one, and the
// receipts of payments whose goods were not granted yet. Results arrive on a
// later frame, never inside the call.
class IStoreService : public virtual IService {
 public:
  // Empty before the store has started.
  virtual const std::vector<store::Product>& GetProducts() = 0;
  virtual const store::Product* FindProduct(const std::string& storeId) = 0;
  virtual void Purchase(const std::string& storeId, store::Store::PurchaseDone done) = 0;
  virtual std::vector<store::Receipt> RestoreReceipts() = 0;
  // False, with the reason, when the receipt could not be forgotten.
  virtual bool ConsumeReceipt(const std::string& receiptId, std::string& error) = 0;
  // What the next purchases do instead of paying.
  virtual store::Hooks& Hooks() = 0;
  // Raised once the store has started.
  Event<IStoreService*, bool> OnInitialized;
};

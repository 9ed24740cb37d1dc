#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "platform/store/Store.h"
#include "services/store/IStoreService.h"

class IMonoService;

// The store service over the game's own store: its catalogue from the
// resources, its receipts in the data folder. It counts as started at once;
// the catalogue arrives a frame later and is announced. Each purchase asks
// the player on the store's sheet first, as a platform store does, though
// this one takes no payment.
class StoreService final : public AbstractService, public IStoreService {
 public:
  StoreService(IMonoService* mono, std::filesystem::path catalogueFile, std::filesystem::path receiptFile);

  void OnInit() override;
  void OnDestroy() override;

  const std::vector<store::Product>& GetProducts() override { return store_.products(); }
  const store::Product* FindProduct(const std::string& storeId) override { return store_.Find(storeId); }
  void Purchase(const std::string& storeId, store::Store::PurchaseDone done) override;
  std::vector<store::Receipt> RestoreReceipts() override { return store_.Restore(); }
  bool ConsumeReceipt(const std::string& receiptId, std::string& error) override;
  store::Hooks& Hooks() override { return store_.hooks; }

 private:
  void OnUpdate() { store_.Poll(); }

  IMonoService* mono_;
  store::Store store_;
};

/*
 * Puts a file-backed store behind the store service interface for tests. The constructor starts
 * the store on two files in the given folder, and the service calls pass through to it.
 */
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/Store.h"
#include "services/store/IStoreService.h"

namespace testing_support {

// Our store over files of a test folder, turned by the test instead of the
// frame loop.
class FileStore final : public IStoreService {
 public:
  explicit FileStore(const std::filesystem::path& dir) : store_(dir / "catalogue.json", dir / "receipts.json") {
    // The callback keeps this, so the object must stay at its address for as long as the store may
    // call it.
    store_.Initialize([this](bool ok, const std::string&) { OnInitialized.Raise(this, ok); });
  }
  void OnInit() override {}
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
  const std::vector<store::Product>& GetProducts() override { return store_.products(); }
  const store::Product* FindProduct(const std::string& id) override { return store_.Find(id); }
  void Purchase(const std::string& id, store::Store::PurchaseDone done) override {
    // Counted before the store sees the request, so a purchase that fails counts too.
    ++purchases;
    store_.Purchase(id, std::move(done));
  }
  std::vector<store::Receipt> RestoreReceipts() override { return store_.Restore(); }
  bool ConsumeReceipt(const std::string& id, std::string& error) override { return store_.Consume(id, error); }
  store::Hooks& Hooks() override { return store_.hooks; }
  void Turn() { store_.Poll(); }

  int purchases = 0;

 private:
  store::Store store_;
};

}  // namespace testing_support

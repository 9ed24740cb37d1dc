/*
 * Connects the local store to the game: frame updates poll it, its purchase questions open the
 * StoreSheet popup, and its start result is raised as OnInitialized. Purchases and receipts pass
 * straight through to the store.
 */
#include "services/store/StoreService.h"

#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "services/store/StoreSheet.h"
#include "ui/registry/UIViews.h"

StoreService::StoreService(IMonoService* mono, std::filesystem::path catalogueFile, std::filesystem::path receiptFile)
    : mono_(mono), store_(std::move(catalogueFile), std::move(receiptFile)) {}

void StoreService::OnInit() {
  if (mono_ != nullptr) mono_->AddUpdateListener(engine::Action(this, &StoreService::OnUpdate));
  // Set before Initialize, so the store can ask the player from the start. The inner lambda
  // borrows product and answer by reference, so it has to run before this handler returns.
  store_.SetSheet([](const store::Product& product, store::Store::Answer answer) {
    UIViews::Popup::StoreSheet.Show([&](StoreSheetProperties& sheet) {
      sheet.productName = product.title;
      sheet.price = product.priceText;
      sheet.answer = std::move(answer);
      sheet.priority = UIPopupPriority::Top;
    });
  });
  store_.Initialize([this](bool ok, const std::string& error) {
    if (!ok) Dbg::LogError("The store did not start: " + error);
    // Raised on failure too, with false; Status below does not wait for this result.
    OnInitialized.Raise(this, ok);
  });
  Status = ServiceStatus::INITIALIZED;
}

void StoreService::OnDestroy() {
  // Built from the same object and method as in OnInit, which is how the listener is found;
  // removing it ends the polling.
  if (mono_ != nullptr) mono_->RemoveUpdateListener(engine::Action(this, &StoreService::OnUpdate));
  Status = ServiceStatus::DESTROYED;
}

void StoreService::Purchase(const std::string& storeId, store::Store::PurchaseDone done) {
  store_.Purchase(storeId, std::move(done));
}

bool StoreService::ConsumeReceipt(const std::string& receiptId, std::string& error) {
  return store_.Consume(receiptId, error);
}

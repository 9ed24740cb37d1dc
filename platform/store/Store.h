#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace store {

// One product the store sells: its id, the name its sheet shows (the id
// when the catalogue gives none), kind, the price as the player reads it and
// as a number.
struct Product {
  std::string storeId;
  std::string title;
  std::string type;
  std::string priceText;
  double price = 0;
};

// Proof of one payment. It stays in the receipt file until the game consumes
// it, so a payment whose goods were never granted is found again.
struct Receipt {
  std::string id;
  std::string storeId;
};

enum class PurchaseResult { Succeeded, Failed, Cancelled };

// What the next purchases do instead of paying, for tests and scripted runs.
// A failed or cancelled one ends before the sheet opens.
struct Hooks {
  bool fail = false;
  bool cancel = false;
  // Main-thread turns a result waits beyond the next one.
  int delayTurns = 0;
};

// A store of our own: a catalogue file of products, and receipts kept in a
// file of the data folder, each rewritten whole through a temporary file so
// a crash leaves the old file or the new one, never half of one. Every result
// is delivered by Poll, on a later main-thread turn than the call that asked.
class Store {
 public:
  using InitDone = std::function<void(bool ok, const std::string& error)>;
  using PurchaseDone =
      std::function<void(PurchaseResult result, const std::optional<Receipt>& receipt, const std::string& error)>;
  // Takes the player's answer to the sheet: true to pay, false to cancel.
  // Only the first answer counts.
  using Answer = std::function<void(bool buy)>;
  // Shows the purchase sheet of the product and hands the answer on, at once
  // or later.
  using Sheet = std::function<void(const Product& product, Answer answer)>;

  // An empty receipt file keeps the receipts in memory only.
  Store(std::filesystem::path catalogueFile, std::filesystem::path receiptFile);

  // Reads the catalogue and the receipts. A catalogue or receipt file that
  // does not read fails with the file named; a bad receipt file is left as
  // it is, and the store then sells nothing rather than overwrite it.
  void Initialize(InitDone done);
  bool initialized() const { return initialized_; }
  // Empty until initialised.
  const std::vector<Product>& products() const { return products_; }
  const Product* Find(const std::string& storeId) const;

  // Asks the player on the sheet, when one is set, then pays for the product
  // and keeps its receipt before it reports success. Cancel on the sheet
  // reports Cancelled; nothing is paid before Buy.
  void Purchase(const std::string& storeId, PurchaseDone done);
  void SetSheet(Sheet sheet) { sheet_ = std::move(sheet); }
  // The receipts not consumed yet, oldest first.
  std::vector<Receipt> Restore() const { return receipts_; }
  // Forgets the receipt for good. False, with the reason, when it is unknown
  // or the file cannot be written (the receipt then stays).
  bool Consume(const std::string& receiptId, std::string& error);

  // Runs the results that are due, in the order they were asked for.
  void Poll();

  Hooks hooks;

 private:
  struct Pending {
    int turns = 0;
    std::function<void()> run;
  };
  void Later(int turns, std::function<void()> run);
  void Pay(const std::string& storeId, const PurchaseDone& done);
  bool WriteReceipts(const std::vector<Receipt>& receipts, std::string& error) const;

  std::filesystem::path catalogueFile_;
  std::filesystem::path receiptFile_;
  bool initialized_ = false;
  bool receiptsReadable_ = false;
  std::vector<Product> products_;
  std::vector<Receipt> receipts_;
  int64_t nextReceipt_ = 1;
  std::deque<Pending> pending_;
  Sheet sheet_;
  // Whether the open sheet was answered; empty once no sheet holds it.
  std::weak_ptr<bool> openSheet_;
  // Answers given after the store is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace store

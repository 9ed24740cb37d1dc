#include "platform/store/Store.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/WholeFile.h"

namespace store {

namespace {

using nlohmann::json;

bool ReadJson(const std::filesystem::path& file, json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    out = json::parse(text.str());
    return true;
  } catch (const json::exception& e) {
    error = file.string() + " does not read: " + e.what();
    return false;
  }
}

}  // namespace

Store::Store(std::filesystem::path catalogueFile, std::filesystem::path receiptFile)
    : catalogueFile_(std::move(catalogueFile)), receiptFile_(std::move(receiptFile)) {}

const Product* Store::Find(const std::string& storeId) const {
  if (!initialized_) return nullptr;
  for (const Product& product : products_)
    if (product.storeId == storeId) return &product;
  return nullptr;
}

void Store::Later(int turns, std::function<void()> run) { pending_.push_back({turns, std::move(run)}); }

void Store::Poll() {
  // Only what was due before this turn runs: a result asked for by a result
  // waits for the next turn.
  const size_t due = pending_.size();
  for (size_t i = 0; i < due && !pending_.empty(); ++i) {
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    if (next.turns > 0) {
      --next.turns;
      pending_.push_back(std::move(next));
      continue;
    }
    next.run();
  }
}

void Store::Initialize(InitDone done) {
  std::vector<Product> products;
  std::vector<Receipt> receipts;
  std::string error;
  json catalogue;
  bool ok = ReadJson(catalogueFile_, catalogue, error);
  if (ok) {
    try {
      for (const json& item : catalogue.at("products")) {
        Product product{item.at("storeId").get<std::string>(), item.value("title", std::string()),
                        item.at("type").get<std::string>(), item.at("priceText").get<std::string>(),
                        item.at("price").get<double>()};
        if (product.title.empty()) product.title = product.storeId;
        products.push_back(std::move(product));
      }
    } catch (const json::exception& e) {
      ok = false;
      error = catalogueFile_.string() + " does not read: " + e.what();
    }
  }
  int64_t next = 1;
  if (ok && !receiptFile_.empty() && std::filesystem::exists(receiptFile_)) {
    json stored;
    ok = ReadJson(receiptFile_, stored, error);
    try {
      if (ok) {
        next = stored.at("next").get<int64_t>();
        for (const json& item : stored.at("receipts"))
          receipts.push_back({item.at("id").get<std::string>(), item.at("storeId").get<std::string>()});
      }
    } catch (const json::exception& e) {
      ok = false;
      error = receiptFile_.string() + " does not read: " + e.what();
    }
  }
  Later(0, [this, ok, error, products = std::move(products), receipts = std::move(receipts), next, done]() mutable {
    if (ok) {
      products_ = std::move(products);
      receipts_ = std::move(receipts);
      nextReceipt_ = next;
      receiptsReadable_ = true;
      initialized_ = true;
    }
    if (done) done(ok, error);
  });
}

bool Store::WriteReceipts(const std::vector<Receipt>& receipts, std::string& error) const {
  if (receiptFile_.empty()) return true;
  json out = {{"next", nextReceipt_}, {"receipts", json::array()}};
  for (const Receipt& receipt : receipts) out["receipts"].push_back({{"id", receipt.id}, {"storeId", receipt.storeId}});
  return engine::WriteFileWhole(receiptFile_, out.dump(1), error);
}

void Store::Purchase(const std::string& storeId, PurchaseDone done) {
  if (!done) done = [](PurchaseResult, const std::optional<Receipt>&, const std::string&) {};
  const Hooks now = hooks;
  Later(now.delayTurns, [this, storeId, now, done = std::move(done)] {
    if (!initialized_ || !receiptsReadable_)
      return done(PurchaseResult::Failed, std::nullopt, "the store is not ready");
    const Product* product = Find(storeId);
    if (product == nullptr) return done(PurchaseResult::Failed, std::nullopt, "unknown product " + storeId);
    if (now.cancel) return done(PurchaseResult::Cancelled, std::nullopt, "cancelled by the player");
    if (now.fail) return done(PurchaseResult::Failed, std::nullopt, "the payment was declined");
    if (!sheet_) return Pay(storeId, done);
    // One sheet at a time: a second one would take the place of the first,
    // whose answer would then never come.
    if (const std::shared_ptr<bool> open = openSheet_.lock(); open && !*open)
      return done(PurchaseResult::Failed, std::nullopt, "another purchase waits on the sheet");
    auto answered = std::make_shared<bool>(false);
    openSheet_ = answered;
    const std::weak_ptr<bool> alive = alive_;
    sheet_(*product, [this, alive, answered, storeId, done](bool buy) {
      if (*answered || alive.expired()) return;
      *answered = true;
      // The answer comes from a tap; its result, as every other, on a later turn.
      Later(0, [this, storeId, done, buy] {
        if (!buy) return done(PurchaseResult::Cancelled, std::nullopt, "cancelled by the player");
        Pay(storeId, done);
      });
    });
  });
}

void Store::Pay(const std::string& storeId, const PurchaseDone& done) {
  Receipt receipt{"receipt-" + std::to_string(nextReceipt_), storeId};
  ++nextReceipt_;
  std::vector<Receipt> kept = receipts_;
  kept.push_back(receipt);
  std::string error;
  // The receipt is on disk before anyone hears of the payment.
  if (!WriteReceipts(kept, error)) {
    --nextReceipt_;
    return done(PurchaseResult::Failed, std::nullopt, error);
  }
  receipts_ = std::move(kept);
  done(PurchaseResult::Succeeded, receipt, "");
}

bool Store::Consume(const std::string& receiptId, std::string& error) {
  std::vector<Receipt> kept;
  bool found = false;
  for (const Receipt& receipt : receipts_) {
    if (receipt.id == receiptId && !found) {
      found = true;
      continue;
    }
    kept.push_back(receipt);
  }
  if (!found) {
    error = "unknown receipt " + receiptId;
    return false;
  }
  if (!WriteReceipts(kept, error)) return false;
  receipts_ = std::move(kept);
  return true;
}

}  // namespace store

/*
 * Drives the store through starting, buying, restoring and consuming, with a two-product catalogue
 * and a receipt file in a temporary directory. Results are queued: a call returns first and its
 * callback runs in a later Poll, so the tests check for silence before they poll. A paid purchase
 * leaves a receipt on disk until it is consumed, which is why several tests open another store on
 * the same files. With a sheet set, a purchase passes through the player's answer before its
 * result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("isles_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "catalogue.json")
        << R"({"products": [{"storeId": "gems", "title": "Pile of gems", "type": "consumable", "priceText": "$4.99",)"
           R"( "price": 4.99}, {"storeId": "coins", "type": "consumable", "priceText": "$0.99", "price": 0.99}]})";
  }
  void TearDown() override { fs::remove_all(dir); }
  store::Store Open() { return store::Store(dir / "catalogue.json", dir / "receipts.json"); }
  // Turns the callback start into a plain bool with one Poll. Returns false both for a failed
  // start and for no answer in that turn; the reason goes to error when the caller passes one.
  static bool Start(store::Store& s, std::string* error = nullptr) {
    std::optional<bool> ok;
    s.Initialize([&](bool result, const std::string& why) {
      ok = result;
      if (error) *error = why;
    });
    EXPECT_FALSE(ok.has_value()) << "results come on a later turn";
    s.Poll();
    return ok.value_or(false);
  }
  static std::string Read(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }

  fs::path dir;
};

TEST_F(StoreTest, ListsTheCatalogueOnceStarted) {
  store::Store s = Open();
  EXPECT_TRUE(s.products().empty());
  ASSERT_TRUE(Start(s));
  ASSERT_EQ(s.products().size(), 2u);
  EXPECT_EQ(s.Find("gems")->priceText, "$4.99");
  EXPECT_DOUBLE_EQ(s.Find("gems")->price, 4.99);
  EXPECT_EQ(s.Find("gems")->title, "Pile of gems");
  EXPECT_EQ(s.Find("coins")->title, "coins") << "a product without a title is named by its id";
  EXPECT_EQ(s.Find("pearls"), nullptr);
}

TEST_F(StoreTest, APaymentKeepsItsReceiptUntilConsumedAcrossRestarts) {
  {
    store::Store s = Open();
    ASSERT_TRUE(Start(s));
    std::optional<store::Receipt> paid;
    s.Purchase("gems",
               [&](store::PurchaseResult result, const std::optional<store::Receipt>& receipt, const std::string&) {
                 EXPECT_EQ(result, store::PurchaseResult::Succeeded);
                 paid = receipt;
               });
    EXPECT_FALSE(paid);
    s.Poll();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->storeId, "gems");
  }  // gone before the goods were granted
  store::Store again = Open();
  ASSERT_TRUE(Start(again));
  // This store was not the one that sold the gems, so the receipt can come only from the file.
  ASSERT_EQ(again.Restore().size(), 1u);
  std::string error;
  EXPECT_TRUE(again.Consume(again.Restore()[0].id, error)) << error;
  EXPECT_FALSE(again.Consume("receipt-1", error)) << "only once";
  store::Store third = Open();
  ASSERT_TRUE(Start(third));
  EXPECT_TRUE(third.Restore().empty());
  EXPECT_FALSE(fs::exists(dir / "receipts.json.tmp"));
}

TEST_F(StoreTest, DeclinedCancelledUnknownAndDelayedPurchases) {
  store::Store s = Open();
  ASSERT_TRUE(Start(s));
  struct Case {
    const char* name;
    store::Hooks hooks;
    const char* product;
    store::PurchaseResult result;
    int turns;
  };
  // With delayTurns at 2, two polls pass without an answer and the third delivers it, so 3 turns
  // are expected. The other cases answer on the first poll.
  for (const Case& c : {Case{"declined", {.fail = true}, "gems", store::PurchaseResult::Failed, 1},
                        Case{"cancelled", {.cancel = true}, "gems", store::PurchaseResult::Cancelled, 1},
                        Case{"unknown", {}, "pearls", store::PurchaseResult::Failed, 1},
                        Case{"three turns late", {.delayTurns = 2}, "gems", store::PurchaseResult::Succeeded, 3}}) {
    SCOPED_TRACE(c.name);
    s.hooks = c.hooks;
    std::optional<store::PurchaseResult> result;
    s.Purchase(c.product,
               [&](store::PurchaseResult r, const std::optional<store::Receipt>& receipt, const std::string&) {
                 result = r;
                 EXPECT_EQ(receipt.has_value(), r == store::PurchaseResult::Succeeded);
               });
    int turns = 0;
    // The cap of 10 turns a result that fails to arrive into a failed check instead of an endless
    // loop.
    while (!result && turns < 10) {
      s.Poll();
      ++turns;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(turns, c.turns);
  }
  EXPECT_EQ(s.Restore().size(), 1u) << "only the paid one left a receipt";
}

TEST_F(StoreTest, ACorruptReceiptFileIsNamedAndLeftAsItWas) {
  // JSON cut off in the middle of a receipt. Its bytes are saved before the store opens, so that
  // the end of the test can compare the file with them.
  std::ofstream(dir / "receipts.json") << "{\"next\": 3, \"receipts\": [{\"id\": ";
  const std::string before = Read(dir / "receipts.json");
  store::Store s = Open();
  std::string error;
  EXPECT_FALSE(Start(s, &error));
  EXPECT_NE(error.find("receipts.json"), std::string::npos) << error;
  std::optional<store::PurchaseResult> result;
  s.Purchase("gems",
             [&](store::PurchaseResult r, const std::optional<store::Receipt>&, const std::string&) { result = r; });
  s.Poll();
  EXPECT_EQ(result, store::PurchaseResult::Failed) << "sells nothing over a record it cannot read";
  EXPECT_EQ(Read(dir / "receipts.json"), before);
}

// The player's answers to the sheet, in the order the store asked.
struct Sheets {
  std::vector<store::Product> shown;
  std::vector<store::Store::Answer> answers;
  store::Store::Sheet Sheet() {
    // Keeps the answer callback instead of calling it, so a test decides when the player taps, or
    // taps twice. The returned function holds this object's address and must not be called after
    // it is gone.
    return [this](const store::Product& product, store::Store::Answer answer) {
      shown.push_back(product);
      answers.push_back(std::move(answer));
    };
  }
};

// Records the latest result and counts the calls; the count is what shows a callback running
// twice, since a repeated result would look the same. The object must outlive any call to the
// function from Done.
struct Outcome {
  std::optional<store::PurchaseResult> result;
  std::optional<store::Receipt> receipt;
  int calls = 0;
  store::Store::PurchaseDone Done() {
    return [this](store::PurchaseResult r, const std::optional<store::Receipt>& paid, const std::string&) {
      result = r;
      receipt = paid;
      ++calls;
    };
  }
};

TEST_F(StoreTest, TheSheetShowsTheProductAndNothingIsPaidBeforeBuy) {
  store::Store s = Open();
  ASSERT_TRUE(Start(s));
  Sheets sheets;
  s.SetSheet(sheets.Sheet());
  // Cancel comes first: it must leave no receipt, so the buy pass also starts with none and ends
  // with 1. The sheets list is shared by both passes, hence 1 answer and then 2.
  for (const bool buy : {false, true}) {
    SCOPED_TRACE(buy ? "buy" : "cancel");
    Outcome outcome;
    s.Purchase("gems", outcome.Done());
    s.Poll();
    ASSERT_EQ(sheets.answers.size(), buy ? 2u : 1u) << "the sheet opens on the turn the purchase starts";
    EXPECT_EQ(sheets.shown.back().title, "Pile of gems");
    EXPECT_EQ(sheets.shown.back().priceText, "$4.99");
    for (int turn = 0; turn < 5; ++turn) s.Poll();
    EXPECT_EQ(outcome.calls, 0) << "the store waits for the player";
    EXPECT_TRUE(s.Restore().empty()) << "and pays nothing meanwhile";

    sheets.answers.back()(buy);
    EXPECT_EQ(outcome.calls, 0) << "the answer's result comes on a later turn";
    s.Poll();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.result, buy ? store::PurchaseResult::Succeeded : store::PurchaseResult::Cancelled);
    EXPECT_EQ(outcome.receipt.has_value(), buy);
    EXPECT_EQ(s.Restore().size(), buy ? 1u : 0u);

    // The late answer is the opposite of the first: after a cancel it would pay, after a buy it
    // would cancel. Neither the call count nor the receipts may move.
    sheets.answers.back()(!buy);  // a second tap on the closing sheet
    s.Poll();
    EXPECT_EQ(outcome.calls, 1) << "one answer per sheet";
    EXPECT_EQ(s.Restore().size(), buy ? 1u : 0u);
  }
}

TEST_F(StoreTest, ASecondPurchaseWhileTheSheetIsOpenFailsAndTheFirstStillAnswers) {
  store::Store s = Open();
  ASSERT_TRUE(Start(s));
  Sheets sheets;
  s.SetSheet(sheets.Sheet());
  Outcome first;
  Outcome second;
  s.Purchase("gems", first.Done());
  s.Poll();
  // The gems sheet is still unanswered here, so coins is refused without opening a sheet of its
  // own, and the later answer must still pay for gems.
  s.Purchase("coins", second.Done());
  s.Poll();
  EXPECT_EQ(sheets.answers.size(), 1u);
  EXPECT_EQ(second.result, store::PurchaseResult::Failed);
  EXPECT_EQ(first.calls, 0);
  sheets.answers[0](true);
  s.Poll();
  EXPECT_EQ(first.result, store::PurchaseResult::Succeeded);
  ASSERT_EQ(s.Restore().size(), 1u);
  EXPECT_EQ(s.Restore()[0].storeId, "gems");

  Outcome third;  // the sheet was answered: the next purchase asks again
  s.Purchase("coins", third.Done());
  s.Poll();
  ASSERT_EQ(sheets.answers.size(), 2u);
  EXPECT_EQ(sheets.shown[1].storeId, "coins");
}

TEST_F(StoreTest, TheHooksDecideBeforeTheSheetAndAnAnswerAfterTheStoreIsGoneIsDropped) {
  Sheets sheets;
  {
    store::Store s = Open();
    ASSERT_TRUE(Start(s));
    s.SetSheet(sheets.Sheet());
    for (const store::Hooks hooks : {store::Hooks{.fail = true}, store::Hooks{.cancel = true}}) {
      s.hooks = hooks;
      Outcome outcome;
      s.Purchase("gems", outcome.Done());
      s.Poll();
      EXPECT_EQ(outcome.calls, 1);
    }
    EXPECT_TRUE(sheets.answers.empty()) << "a declined or cancelled test purchase opens no sheet";
    s.hooks = {};
    Outcome outcome;
    s.Purchase("gems", outcome.Done());
    s.Poll();
    ASSERT_EQ(sheets.answers.size(), 1u);
  }
  // Both the store and the outcome this purchase was to report to are destroyed by now, so the
  // answer must reach neither. A new store on the same files then finds no receipt.
  sheets.answers[0](true);  // the sheet outlived its store
  store::Store again = Open();
  ASSERT_TRUE(Start(again));
  EXPECT_TRUE(again.Restore().empty()) << "nothing was paid";
}

}  // namespace

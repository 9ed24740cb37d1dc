/*
 * Drives real failed saves through the database service and checks what its handler makes of them:
 * one error report and one popup per failure. The fixture builds the database first, then a
 * handler that listens to it and passes errors to a recording reporter. Failures come from a
 * second SQLite connection holding the file locked, and popups collect in a global list that is
 * cleared before and after a test.
 */
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RawDatabase.h"
#include "framework/services/AbstractService.h"
#include "framework/utils/Json.h"
#include "save/database/DatabaseHandlerService.h"
#include "save/database/DatabaseService.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "support/EngineFixture.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

using testing_support::RawDatabase;

class RecordedReports final : public AbstractService, public IErrorReportingService {
 public:
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  void Log(const std::string&, const Json*) override {}
  void Exception(const std::exception& exception, const Json* data) override {
    // A null data pointer is stored as a default Json, so such a report can still be compared.
    reports.push_back({exception.what(), data ? *data : Json()});
  }
  void Exception(const std::string& text, const Json* data) override {
    reports.push_back({text, data ? *data : Json()});
  }
  struct Report {
    std::string what;
    Json data;
  };
  std::vector<Report> reports;
};

class DatabaseHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UIViews::Popup::Generic.ClearShown();
    database = std::make_unique<DatabaseService>();
    handler = std::make_unique<DatabaseHandlerService>(database.get(), &reports);
    handler->OnInit();
  }
  void TearDown() override {
    // The handler was given a raw pointer to the database, so it has to go first.
    handler.reset();
    database.reset();
    UIViews::Popup::Generic.ClearShown();
    EngineTest::TearDown();
  }

  RecordedReports reports;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<DatabaseHandlerService> handler;
};

TEST_F(DatabaseHandlerServiceTest, EveryFailedFlushIsReportedAndShownWithItsCodes) {
  database->Set("a", 1, true);
  // The flush above created the file, so a second connection can lock it; the next two flushes
  // then fail with SQLite's busy code, 5.
  RawDatabase lock(dataDir() / "gameDB");
  ASSERT_TRUE(lock.Exec("BEGIN EXCLUSIVE"));
  database->Set("a", 2, true);
  database->Set("a", 3, true);
  lock.Exec("ROLLBACK");

  // Code 5 appears twice as eight hex digits: first the result code, then the extended one.
  const std::string codes = "\n<size=25>\n</size><size=80%>Error Code\nx00000005x00000005</size>";
  ASSERT_EQ(reports.reports.size(), 2u);
  const auto& shown = UIViews::Popup::Generic.Shown();
  ASSERT_EQ(shown.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(reports.reports[i].data, (Json{{"error_code", 5}}));
    EXPECT_EQ(shown[i].title, "Failed to Save Game");
    EXPECT_EQ(shown[i].buttonText, "Got it");
    EXPECT_EQ(shown[i].text,
              "Something went wrong while trying to save your game!\nPlease ensure your device has enough space "
              "before continuing playing. If not, you might lose progress.\n" +
                  codes);
  }
  EXPECT_EQ(UIViews::Popup::Generic.Id(), "generic_popup");

  // Once destroyed the handler no longer listens.
  handler->OnDestroy();
  RawDatabase again(dataDir() / "gameDB");
  ASSERT_TRUE(again.Exec("BEGIN EXCLUSIVE"));
  // This flush fails as well, yet the report count must stay at two.
  database->Set("a", 4, true);
  again.Exec("ROLLBACK");
  EXPECT_EQ(reports.reports.size(), 2u);
  EXPECT_TRUE(database->Flush());
}

}  // namespace

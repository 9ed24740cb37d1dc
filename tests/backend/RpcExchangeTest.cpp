/*
 * Checks how RpcExchange turns a server reply into a typed result or a failure, and which error
 * line it logs. Replies are scripted on a test server, then a download operation runs with one of
 * two error variants. With ParsedError, a server error that holds readable JSON becomes a backend
 * exception. With LoggedError, its code and message are logged but the client's own error is
 * passed on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/core/BackendErrors.h"
#include "backend/core/GetUsersNotificationsReq.h"
#include "backend/core/RpcExchange.h"
#include "tests/backend/BackendFixture.h"

namespace {

using backend::ApiErrorVariant;
using backend::RpcId;
using backend_testing::BackendServerTest;
using backend_testing::json;
using engine::LogSeverity;

// The defaults matter: they are the result when a successful reply has no data.
struct Asset {
  std::string url;
  int32_t size = 0;
  static constexpr auto kFields =
      std::make_tuple(backend::Field(&Asset::url, "url"), backend::Field(&Asset::size, "size"));
};

class RpcExchangeTest : public BackendServerTest {
 protected:
  // The error text replaces {0} in the operation's message. The request always carries level 3,
  // which a later test looks for in the recorded body.
  async::Task<Asset> Download(ApiErrorVariant variant, bool silent = false) {
    return backend::RpcExchange<Asset>(client.get(), session, RpcId::DownloadAsset(),
                                       backend::GetUsersNotificationsReq({{"level", 3}}),
                                       {variant, "Couldn't download asset. Error: {0}", silent});
  }
};

// BaseException is the base type alone, and BackendException is the type derived from it. Parse
// stands for any other standard exception.
enum class Fails { BaseException, BackendException, Api, Parse };

TEST_F(RpcExchangeTest, FailuresEndInTheirErrorAndLine) {
  struct Case {
    const char* name;
    ApiErrorVariant variant;
    bool silent;
    int status;
    std::string text;                 // the API error's message, or the reply's body at 200
    std::optional<std::string> line;  // the one error line; none: no line
    Fails fails;
    std::string code, msg;
  };
  const std::string gone = R"({"code":"14000","msg":"gone"})";
  // A body of "oops" shows the difference between the variants: ParsedError logs it and passes the
  // client's error on, while LoggedError fails to parse it and logs nothing. A failing ret_code in
  // a 200 reply ends the same way for both, with the operation's message in front.
  const Case cases[] = {
      {"parsed", ApiErrorVariant::ParsedError, false, 500, gone, "Code: 14000, Msg: gone", Fails::BaseException,
       "14000", "gone"},
      {"parsed, silent", ApiErrorVariant::ParsedError, true, 500, gone, std::nullopt, Fails::BaseException, "14000",
       "gone"},
      {"parsed, plain text", ApiErrorVariant::ParsedError, false, 500, "oops", "oops", Fails::Api, "", ""},
      {"logged", ApiErrorVariant::LoggedError, false, 500, R"({"code":"1","msg":"m"})", "Code: 1, Msg: m", Fails::Api,
       "", ""},
      {"logged, null", ApiErrorVariant::LoggedError, false, 500, "null", "", Fails::Api, "", ""},
      {"logged, array", ApiErrorVariant::LoggedError, false, 500, "[1]", std::nullopt, Fails::Parse, "", ""},
      {"logged, not json", ApiErrorVariant::LoggedError, false, 500, "oops", std::nullopt, Fails::Parse, "", ""},
      {"parsed, failing code", ApiErrorVariant::ParsedError, false, 200, R"({"ret_code":"7"})",
       "Couldn't download asset. Error: Code: 7, Msg: ", Fails::BackendException, "7", ""},
      {"logged, failing code", ApiErrorVariant::LoggedError, false, 200, R"({"ret_code":"7"})",
       "Couldn't download asset. Error: Code: 7, Msg: ", Fails::BackendException, "7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.status == 200)
      Reply("DownloadAsset", c.text);
    else
      ReplyError("DownloadAsset", c.status, c.text);
    // Cleared just before the call, so the error lines counted below belong to this case.
    log->Clear();
    async::Task<Asset> task = Download(c.variant, c.silent);
    try {
      task.Wait();
      ADD_FAILURE() << "no failure";
    } catch (const backend_base::BackendException& e) {
      // The handler catches the base type, so the cast is what tells the derived exception from a
      // plain base one.
      const bool own = dynamic_cast<const backend::BackendException*>(&e) != nullptr;
      EXPECT_TRUE(c.fails == (own ? Fails::BackendException : Fails::BaseException)) << e.what();
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_EQ(e.Msg(), c.msg);
    } catch (const gs::ApiResponseError& e) {
      EXPECT_TRUE(c.fails == Fails::Api) << e.what();
      // The client's error still has the server's text unchanged, even where the log shows it in
      // parsed form.
      EXPECT_EQ(e.message, c.text);
    } catch (const std::exception& e) {
      EXPECT_TRUE(c.fails == Fails::Parse) << e.what();
    }
    std::vector<std::string> errors;
    for (const auto& line : log->lines())
      if (line.severity == LogSeverity::Error) errors.push_back(line.text);
    if (!c.line) {
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_EQ(errors.size(), 1u);
      // The line is the logger's prefix, then exactly the text.
      EXPECT_TRUE(errors[0].ends_with("]" + *c.line)) << errors[0];
    }
  }
}

TEST_F(RpcExchangeTest, ASuccessGivesItsDataAndTheRequestGoesAsWritten) {
  // The unknown member "extra" is ignored and does not make the reply fail.
  Reply("DownloadAsset", R"({"ret_code":"0","data":{"url":"u","size":5,"extra":true}})");
  const Asset asset = Download(ApiErrorVariant::ParsedError).Wait();
  EXPECT_EQ(asset.url, "u");
  EXPECT_EQ(asset.size, 5);
  const json requests = server().Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The given map is wrapped in a "requirements" member.
  EXPECT_EQ(requests[0].at("body"), R"({"requirements":{"level":3}})");

  Reply("DownloadAsset", R"({"ret_code":"0","msg":null})");
  const Asset empty = Download(ApiErrorVariant::LoggedError).Wait();
  EXPECT_EQ(empty.url, "");
  EXPECT_EQ(empty.size, 0);

  // An operation without result or request completes without value.
  Reply("RemoveAllGameData", R"({"ret_code":"0","data":{"ignored":1}})");
  server().ClearRequests();
  backend::RpcExchange<void>(client.get(), session, RpcId::RemoveAllGameData(), std::nullopt, {}).Wait();
  // Without a request the server records a null body, not an empty object.
  EXPECT_EQ(server().Requests()[0].at("body"), nullptr);
  EXPECT_EQ(LinesWith(LogSeverity::Error, ""), 0u);
}

TEST_F(RpcExchangeTest, AnUnreadableReplyAndAStoppedServerFailWithTheOperationsLine) {
  Reply("DownloadAsset", R"({"ret_code":"0","data":{"size":"five"}})");
  // The text "five" cannot be read as a number. The failure is logged with the operation's message
  // and names the member.
  EXPECT_THROW(Download(ApiErrorVariant::ParsedError).Wait(), backend::JsonReadError);
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't download asset. Error: JSON member \"size\""), 1u);

  server().Stop();
  // The line above has the same beginning as the one expected next, so it would otherwise be
  // counted twice.
  log->Clear();
  EXPECT_THROW(Download(ApiErrorVariant::LoggedError).Wait(), gs::TransportError);
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't download asset. Error: "), 1u);
  // Started again so that whatever uses the server next finds it running.
  server().Start();
}

}  // namespace

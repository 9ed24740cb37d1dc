/*
 * Tests the HTTP client that talks to the panel: signing of requests, the headers sent, and the
 * mapping of answers and failures to replies or error codes. Requests run in the background and
 * their callbacks fire while frames are run, so a test starts a request, pumps frames until it is
 * done and then looks at the outcome. Most tests use the fixture's panel server; one starts an
 * echo server to see the headers as they arrive. The last test checks the error code table without
 * a server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "PanelFixture.h"
#include "platform/local_services/HttpServer.h"
#include "platform/panel/Bcrypt.h"
#include "services/backend_base/BackendException.h"
#include "services/engagement/panel/BaseResponse.h"
#include "services/engagement/panel/Defaults.h"
#include "services/engagement/panel/StringUtils.h"
#include "services/engagement/panel/VelkBackendAuthService.h"

using backend_base::BackendException;
using backend_http::AuthHeaders;
using backend_http::BaseResponse;
using backend_http::PendingAuthHeaders;
using backend_http::VelkBackendAuthService;

namespace {

class PanelClient : public panel_testing::PanelTest {
 protected:
  // The clock counts seconds; the signature's timestamp is in milliseconds, rounded to the nearest
  // one.
  long long NowMs() { return std::llround(engine().wallClock().Now() * 1000.0); }
  std::string ListUrl() const {
    return panel.url() + "/crm/abtests?filters.bundle_id=org.isles.game&page_size=5&page_number=1";
  }

  // The end of one request: the reply when it succeeded, the exception when it did not. While both
  // are empty the request is still running.
  struct Outcome {
    std::optional<BaseResponse> reply;
    std::optional<BackendException> error;
    bool done() const { return reply || error; }
  };
  // One GET of the test list with these headers, run to its end.
  // With `onWorker` the reply is read off the main thread; the callbacks
  // run on it either way.
  Outcome Get(std::shared_ptr<PendingAuthHeaders> headers, std::string url = {}, bool onWorker = false) {
    // The callbacks hold a reference to this local, so the frames below run until one of them has
    // filled it.
    Outcome outcome;
    const std::thread::id main = std::this_thread::get_id();
    auto onSuccess = [&outcome, main](const BaseResponse& reply) {
      EXPECT_EQ(std::this_thread::get_id(), main);
      outcome.reply = reply;
    };
    auto onFailure = [&outcome, main](const std::exception& e) {
      EXPECT_EQ(std::this_thread::get_id(), main);
      const auto* backend = dynamic_cast<const BackendException*>(&e);
      // A failure has to be a BackendException. If it is another type, the ASSERT leaves the
      // lambda alone, and the outcome stays unfinished.
      ASSERT_NE(backend, nullptr) << e.what();
      outcome.error = *backend;
    };
    if (url.empty()) url = ListUrl();
    const int timeout = backend_http::Defaults::DefaultTimeoutInSec;
    // Both calls take the same arguments and promise the same results; they differ in the thread
    // that reads the reply.
    if (onWorker)
      Client().GetReadOnWorker<BaseResponse>(url, std::move(headers), timeout, true, onSuccess, onFailure);
    else
      Client().Get<BaseResponse>(url, std::move(headers), timeout, true, onSuccess, onFailure);
    EXPECT_TRUE(FramesUntil([&] { return outcome.done(); }));
    return outcome;
  }
  // Makes new headers at each call, with a nonce of their own, because the panel refuses a nonce
  // it has seen.
  std::shared_ptr<PendingAuthHeaders> Signed() {
    return VelkBackendAuthService::GetAuthHeadersAsync(panel_testing::kKey, NowMs());
  }
};

TEST_F(PanelClient, ARequestSignedWithTheKeyPassesAndEachForgeryIsRefused) {
  const Outcome good = Get(Signed());
  ASSERT_TRUE(good.reply.has_value()) << (good.error ? good.error->what() : "");
  EXPECT_EQ(good.reply->retCode, "0");
  EXPECT_EQ(good.reply->msg, "ok");

  // Sent once here and accepted, which uses up its nonce; the last of the refused cases below
  // sends the same headers again.
  const AuthHeaders once = VelkBackendAuthService::GetAuthHeaders(panel_testing::kKey, NowMs());
  ASSERT_TRUE(Get(PendingAuthHeaders::Ready(once)).reply.has_value());
  struct Case {
    const char* name;
    AuthHeaders headers;
  };
  // Each case spoils one thing: the key, the age of the timestamp (10 * 60 * 1000 = 600,000 ms
  // back), or the nonce, which was already used.
  const Case refused[] = {
      {"another key", VelkBackendAuthService::GetAuthHeaders("Other_key*012345678", NowMs())},
      {"ten minutes old", VelkBackendAuthService::GetAuthHeaders(panel_testing::kKey, NowMs() - 10 * 60 * 1000)},
      {"a nonce sent twice", once},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Get(PendingAuthHeaders::Ready(c.headers));
    ASSERT_TRUE(outcome.error.has_value());
    // The refusal is an HTTP status, so it appears as the general request error with the status as
    // its detail.
    EXPECT_EQ(outcome.error->Code(), "50002");
    EXPECT_EQ(outcome.error->Detail().value_or(""), "HTTP 401");
  }
  // One good request, the first use of the repeated headers and three refused ones: 1 + 1 + 3 = 5.
  // The refused requests did reach the panel.
  EXPECT_EQ(panel->RequestCount(), 5);
}

// Two signatures for the same key and the same moment must still differ, since the nonce is drawn
// anew each time.
TEST_F(PanelClient, HeadersAreFreshEveryTimeAndOfTheirForm) {
  const AuthHeaders a = VelkBackendAuthService::GetAuthHeaders(panel_testing::kKey, 1767225600123);
  const AuthHeaders b = VelkBackendAuthService::GetAuthHeaders(panel_testing::kKey, 1767225600123);
  EXPECT_EQ(a.timestamp, "1767225600123");
  EXPECT_EQ(a.timestamp, b.timestamp);
  EXPECT_NE(a.token, b.token);
  EXPECT_NE(a.nonce, b.nonce);
  ASSERT_EQ(a.nonce.size(), 32u);
  for (char c : a.nonce) EXPECT_NE(backend_http::StringUtils::LETTERS.find(c), std::string_view::npos) << c;
  // This prefix marks a bcrypt hash of version 2b with cost 10.
  EXPECT_TRUE(a.token.starts_with("$2b$10$")) << a.token;
  const std::string hashData = VelkBackendAuthService::CreateHashData(a.timestamp, a.nonce, panel_testing::kKey);
  EXPECT_EQ(hashData, panel_testing::kKey + "_" + a.timestamp + "_" + a.nonce);
  // bcrypt reads no more than 72 bytes, and the nonce is at the end, so it is the first part to be
  // cut off. The 40-letter key below would give 40 + 1 + 13 + 1 + 32 = 87 bytes and is refused for
  // that.
  EXPECT_LE(hashData.size(), panel::kBcryptMaxInput);
  EXPECT_TRUE(panel::BcryptMatches(hashData, a.token));
  // One more character breaks the match, so the end of the input does take part in the hash.
  EXPECT_FALSE(panel::BcryptMatches(hashData + "x", a.token));
  // A key so long that bcrypt would not sign the nonce is refused.
  EXPECT_THROW(VelkBackendAuthService::GetAuthHeaders(std::string(40, 'k'), 1767225600123), std::invalid_argument);
  // A length of zero or less gives empty text and does not throw.
  EXPECT_EQ(backend_http::StringUtils::GetRandomStringWithLength(0), "");
  EXPECT_EQ(backend_http::StringUtils::GetRandomStringWithLength(-3), "");
}

TEST_F(PanelClient, OnlyPostCarriesAContentTypeAfterTheSignature) {
  // Our own echo server: it answers the headers it was sent.
  local_services::Router router;
  // The headers go into msg as JSON text, because that is a field BaseResponse hands back to the
  // callback.
  const auto echo = [](const local_services::HttpRequest& request) {
    nlohmann::json headers = request.headers;
    return local_services::HttpResponse::Json(
        200, nlohmann::json{{"ret_code", "0"}, {"msg", headers.dump()}, {"body", request.body}}.dump());
  };
  for (const char* method : {"GET", "POST", "DELETE"}) router.Add(method, "/echo", echo);
  local_services::HttpServer server(std::move(router));
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;

  std::map<std::string, nlohmann::json> seen;
  // Builds a success callback that files the echoed headers under the method's name. The name is
  // captured by value and the map by reference, so the map must stay until the replies are in.
  auto keep = [&](const char* method) {
    return [&seen, method](const BaseResponse& reply) { seen[method] = nlohmann::json::parse(reply.msg); };
  };
  const auto fail = [](const std::exception& e) { ADD_FAILURE() << e.what(); };
  const std::string url = server.url() + "/echo";
  // The three requests are started together. Each fills its own key of the map, so the order in
  // which they finish does not matter.
  Client().Get<BaseResponse>(url, Signed(), 20, false, keep("GET"), fail);
  Client().Delete<BaseResponse>(url, Signed(), 20, false, keep("DELETE"), fail);
  Client().Post<BaseResponse>(url, Json{{"name", "Ünïcode"}}, Signed(), 20, false, keep("POST"), fail);
  ASSERT_TRUE(FramesUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(Client().InFlight(), 0u);
  for (const char* method : {"GET", "DELETE", "POST"}) {
    SCOPED_TRACE(method);
    for (const char* header : {"token", "timestamp", "nonce"}) EXPECT_TRUE(seen[method].contains(header)) << header;
    // The header must be there for POST and absent for GET and DELETE.
    EXPECT_EQ(seen[method].contains("content-type"), std::string(method) == "POST");
  }
  EXPECT_EQ(seen["POST"]["content-type"], "application/json");

  // The order the request is built in: the signature, then the type.
  http::Request post = backend_http::HttpClient::PrepareGetRequest(url, 20);
  EXPECT_EQ(post.timeoutSeconds, 20);
  // The temporary holding the headers lives until the end of this statement, so the pointer passed
  // in stays valid for the call.
  backend_http::HttpClient::AddHeaders(post, &PendingAuthHeaders::Ready(AuthHeaders("t", "1", "n"))->Get());
  // The signature makes up three headers; a content type is not among them, as it is added later
  // and for POST.
  ASSERT_EQ(post.headers.size(), 3u);
  EXPECT_EQ(post.headers[0].name, "token");
  EXPECT_EQ(post.headers[1].name, "timestamp");
  EXPECT_EQ(post.headers[2].name, "nonce");
  // Null headers stand for an unsigned request and add nothing.
  backend_http::HttpClient::AddHeaders(post, nullptr);
  EXPECT_EQ(post.headers.size(), 3u);
}

TEST_F(PanelClient, EveryAnswerMapsToItsResultOrCode) {
  struct Case {
    const char* name;
    // Sets up the panel's next answer. It holds for one request, so it has to run right before the
    // one it is meant for.
    std::function<void()> arrange;
    const char* code;  // empty: the reply comes
    const char* msg;
    std::optional<std::string> detail;  // nullopt: no detail
  };
  // In the 404 case the body claims success with code 0; the status decides and the body is not
  // used. An answer of status 200 with an empty object is still an error, since it lacks the
  // success code.
  const Case cases[] = {
      {"a server code", [&] { panel->RetCodeNext("14000", "nf"); }, "14000", "nf", std::nullopt},
      {"an error status with a code in its body",
       [&] { panel->StatusNext(404, R"({"ret_code": "0", "msg": "not read"})"); }, "50002", "Couldn't send request.",
       "HTTP 404"},
      {"a body that is not JSON", [&] { panel->GarbleNext(); }, "11500", "", "?"},
      {"an empty object", [&] { panel->StatusNext(200, "{}"); }, "", "", std::nullopt},
      {"success", [] {}, nullptr, "ok", std::nullopt},
  };
  // The cases are run twice, so reading on a worker thread must give the same results as reading
  // on the main one.
  for (const bool onWorker : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (onWorker ? ", read on a worker" : ""));
      c.arrange();
      const Outcome outcome = Get(Signed(), {}, onWorker);
      // A null code marks the case that expects a reply. Empty text is different: it expects an
      // error whose code is empty.
      if (c.code == nullptr) {
        ASSERT_TRUE(outcome.reply.has_value());
        EXPECT_EQ(outcome.reply->msg, c.msg);
        continue;
      }
      ASSERT_TRUE(outcome.error.has_value());
      EXPECT_EQ(outcome.error->Code(), c.code);
      if (std::string(c.name) == "a body that is not JSON") {
        // The JSON library's own text.
        EXPECT_NE(outcome.error->Detail().value_or("").find("parse error"), std::string::npos);
        continue;
      }
      EXPECT_EQ(outcome.error->Msg(), c.msg);
      // Compares the optionals themselves, so a case without a detail fails if one turns up.
      EXPECT_EQ(outcome.error->Detail(), c.detail);
    }
  const BackendException notFound("14000", "nf");
  // With no detail, that part is left out of the text altogether.
  EXPECT_STREQ(notFound.what(), "Code: 14000, Msg: nf");
  EXPECT_EQ(BackendException::RequestError("x").ToString(), "Code: 50002, Msg: Couldn't send request., Detail: x");

  // A closed port: no connection at all.
  panel.Stop();
  const Outcome closed = Get(Signed());
  ASSERT_TRUE(closed.error.has_value());
  // No connection came about, hence 50001; 50002 is for a server that answered with an error
  // status.
  EXPECT_EQ(closed.error->Code(), "50001");
  EXPECT_EQ(closed.error->Msg(), "Couldn't send request.");
  // A failed request leaves the list of running ones too.
  EXPECT_EQ(Client().InFlight(), 0u);
}

TEST_F(PanelClient, PlainHttpIsTakenOnlyForLoopback) {
  // The address is plain HTTP to a host that is not loopback. The headers are ready made, so the
  // refusal cannot come from signing.
  const Outcome outcome = Get(PendingAuthHeaders::Ready(AuthHeaders("t", "1", "n")), "http://example.org/crm/abtests");
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->Code(), "50001");
  EXPECT_EQ(panel->RequestCount(), 0);
}

// Compares the table row by row, then checks that a caller cannot alter it, and that the exception
// helpers carry the matching codes.
TEST(ErrorCodes, HoldTheTableAsFreshRecords) {
  using backend_base::ErrorCodes;
  struct Row {
    backend_base::ErrorCode code;
    const char* number;
    const char* msg;
  };
  const Row rows[] = {
      {ErrorCodes::InternalServer(), "10000", nullptr},
      {ErrorCodes::NakamaServer(), "10001", nullptr},
      {ErrorCodes::CursorEncode(), "10002", nullptr},
      {ErrorCodes::JsonSerialization(), "11000", nullptr},
      {ErrorCodes::JsonDeserialization(), "11500", nullptr},
      {ErrorCodes::Validation(), "12000", nullptr},
      {ErrorCodes::CursorDecode(), "12001", nullptr},
      {ErrorCodes::VersionCheckFailed(), "12002", nullptr},
      {ErrorCodes::Expired(), "12003", nullptr},
      {ErrorCodes::VersionParse(), "12004", nullptr},
      {ErrorCodes::VersionMismatch(), "12005", nullptr},
      {ErrorCodes::AlreadyExists(), "13000", nullptr},
      {ErrorCodes::Permission(), "13500", nullptr},
      {ErrorCodes::MaxLimitReached(), "13501", nullptr},
      {ErrorCodes::NotFound(), "14000", nullptr},
      {ErrorCodes::ClanNotFound(), "14001", nullptr},
      {ErrorCodes::Database(), "15000", nullptr},
      {ErrorCodes::ModuleNotFound(), "50000", "Module Not Found!"},
      {ErrorCodes::RequestConnection(), "50001", "Couldn't send request."},
      {ErrorCodes::Request(), "50002", "Couldn't send request."},
      {ErrorCodes::RequestConnectionTimeout(), "50003", "Couldn't send request. Timeout."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.code.Code, row.number);
    // A null message stands for none and becomes an empty optional; a std::string must not be
    // built from a null pointer.
    EXPECT_EQ(row.code.Msg, row.msg ? std::optional<std::string>(row.msg) : std::nullopt) << row.number;
  }
  // Each call returns a record of its own, so changing this copy does not reach the next caller.
  backend_base::ErrorCode changed = ErrorCodes::NotFound();
  changed.Code = "1";
  EXPECT_EQ(ErrorCodes::NotFound().Code, "14000");
  const backend_base::ModuleNotFoundException missing("clans");
  EXPECT_EQ(missing.Code(), "50000");
  // The name of the module goes into the detail, behind the fixed message of the code.
  EXPECT_STREQ(missing.what(), "Code: 50000, Msg: Module Not Found!, Detail: clans");
  EXPECT_TRUE(BackendException::IgnoreErrors().skipBadMembers);
  EXPECT_EQ(BackendException::JsonSerializationError("d").Code(), "11000");
  EXPECT_EQ(BackendException::RequestConnectionTimeoutError("d").Msg(), "Couldn't send request. Timeout.");
}

}  // namespace

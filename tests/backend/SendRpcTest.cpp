/*
 * Tests the layer that backend modules share: sending a request, reading the reply, logging a
 * failure and handing results to the main thread. A small probe module opens up the protected
 * parts of the base class and has one operation of its own. Most tests script a server reply, run
 * a call and compare the result, the log or the order in which handlers were heard. The later
 * tests cover what a module keeps or drops when it is destroyed and started again, and when an
 * asynchronous event counts as finished.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/BackendAnalytics.h"
#include "backend/core/BackendErrors.h"
#include "backend/core/ModuleEvents.h"
#include "backend/core/RpcId.h"
#include "framework/services/ThreadDispatcherService.h"
#include "tests/backend/BackendFixture.h"

namespace {

using backend::RpcId;
using backend_testing::BackendServerTest;
using backend_testing::json;
using engine::LogSeverity;

struct Point {
  int64_t x = 0;
  static constexpr auto kFields = std::make_tuple(backend::Field(&Point::x, "x"));
};

// Both members are optional. Absent ones are still written, as null, so the server sees the full
// set of names.
struct PairReq {
  std::optional<std::string> a;
  std::optional<int32_t> b;
  static constexpr auto kFields = std::make_tuple(backend::Field(&PairReq::a, "a"), backend::Field(&PairReq::b, "b"));
};

struct ShapesReq {
  std::map<std::string, int32_t> counts;
  std::vector<std::string> ids;
  static constexpr auto kFields =
      std::make_tuple(backend::Field(&ShapesReq::counts, "counts"), backend::Field(&ShapesReq::ids, "ids"));
};

// A module with one operation in the modules' shape.
class ProbeModule final : public backend::AbstractBackendModule {
 public:
  std::string GetModuleId() override { return "probe"; }
  async::Task<void> OnInitialized() override {
    ++initialized;
    co_return;
  }
  async::Task<void> OnDestroyed() override {
    ++destroyed;
    co_return;
  }

  using AbstractBackendModule::GetAnalytics;
  using AbstractBackendModule::GetSession;
  using AbstractBackendModule::GetThreadDispatcher;
  using AbstractBackendModule::SendRpc;
  // Client and MonoService are members of the base class, and these accessors let the tests see
  // whether Destroy has cleared them.
  gs::Client* CurrentClient() const { return Client; }
  IMonoService* CurrentMono() const { return MonoService; }

  // Reasons are the failing code, or "Unknown" for anything but a backend error.
  async::Task<void> FetchPoint(std::function<void(Point)> onSuccess, std::function<void(std::string)> onFailure) {
    // Both catch blocks only fill in the reason, and a single call after them queues the failure.
    // The success path returns first, so the reason is set whenever that call is reached.
    std::optional<std::string> reason;
    try {
      const Point point = co_await SendRpc<Point>(RpcId::GetAccount());
      // Queues the caller's callback and then the event. Neither runs until the dispatcher is
      // updated.
      backend::QueueCallbackAndEvent<Point>(GetThreadDispatcher(), std::move(onSuccess), OnPointFetched, point);
      co_return;
    } catch (const backend_base::BackendException& e) {
      // A reply with ret_code 14000 gives the reason "14000", while a plain 503 ends in the
      // general handler as "Unknown".
      reason = e.Code();
    } catch (...) {
      reason = "Unknown";
    }
    backend::QueueCallbackAndEvent<std::string>(GetThreadDispatcher(), std::move(onFailure), OnPointFetchFailed,
                                                *reason);
  }

  Event<Point> OnPointFetched;
  Event<std::string> OnPointFetchFailed;
  // These counters show how often the base class has called each hook.
  int initialized = 0;
  int destroyed = 0;
};

class SendRpcTest : public BackendServerTest {
 protected:
  void SetUp() override {
    BackendServerTest::SetUp();
    // The null argument is the mono service, which these tests do not need. The config {"k": 1} is
    // looked for again after Destroy.
    module.Init(client.get(), session, nullptr, &analytics, &dispatcher, true, backend::ModuleConfigMap{{"k", 1}})
        .Wait();
  }

  // Declared before the module, so both helpers are destroyed after it. The module keeps plain
  // pointers to them.
  ThreadDispatcherService dispatcher{nullptr};
  backend::BackendAnalytics analytics{nullptr};
  ProbeModule module;
};

// Backend is the derived exception made from a failing ret_code in a 200 reply. Base is the base
// type alone, read from a server error whose message holds JSON.
enum class Outcome { Data, Backend, Base, Parse, Api, Transport };

// Runs each kind of reply through SendRpc and checks three things together: the result or
// exception type, the severity of the log line, and its text.
TEST_F(SendRpcTest, RepliesAndFailuresGiveTheirResultAndLine) {
  struct Case {
    const char* name;
    std::string rpc;
    std::optional<json> reply;  // {"status", "body"}; none: the server is stopped
    bool silent;
    Outcome outcome;
    int64_t x = 0;
    std::string code, msg;
    std::optional<std::string> detail;
    std::optional<LogSeverity> severity;  // none: no line at all
    std::string line;
  };
  const std::string html = "<html>";
  // This JSON is placed as a string inside the "message" of the error body, so it has to be parsed
  // a second time to get at the code, message and detail.
  const std::string serverError = R"({"code":"12005","msg":"v","detail":"d"})";
  // The code is compared as text, so "0.0" is a failure although its number is zero. Silent lowers
  // the line from Error to Info for backend errors, but a plain 502 is logged as Error even when
  // silent. A success without data still succeeds and gives x = 0.
  const Case cases[] = {
      {"success", "ListFriends", json{{"status", 200}, {"body", R"({"ret_code":"0","msg":null,"data":{"x":1}})"}}, true,
       Outcome::Data, 1, "", "", std::nullopt, std::nullopt, ""},
      {"code 0.0 is no success", "ListFriends", json{{"status", 200}, {"body", R"({"ret_code":"0.0"})"}}, true,
       Outcome::Backend, 0, "0.0", "", std::nullopt, LogSeverity::Info,
       "Couldn't send rpc id: ListFriends, Error: Code: 0.0, Msg: "},
      {"failing code", "AddFriend", json{{"status", 200}, {"body", R"({"ret_code":"13500","msg":"full"})"}}, false,
       Outcome::Backend, 0, "13500", "full", std::nullopt, LogSeverity::Error,
       "Couldn't send rpc id: AddFriend, Error: Code: 13500, Msg: full"},
      {"success without data", "ListFriends", json{{"status", 200}, {"body", R"({"ret_code":"0","msg":"ok"})"}}, true,
       Outcome::Data, 0, "", "", std::nullopt, std::nullopt, ""},
      {"not json", "ListFriends", json{{"status", 200}, {"body", html}}, false, Outcome::Parse, 0, "", "", std::nullopt,
       LogSeverity::Error, "Couldn't send rpc id: ListFriends, Error: "},
      {"server error, silent", "ListFriends", json{{"status", 500}, {"body", json{{"message", serverError}}.dump()}},
       true, Outcome::Base, 0, "12005", "v", "d", LogSeverity::Info, "Code: 12005, Msg: v, Detail: d"},
      {"server error, loud", "ListFriends", json{{"status", 500}, {"body", json{{"message", serverError}}.dump()}},
       false, Outcome::Base, 0, "12005", "v", "d", LogSeverity::Error, "Code: 12005, Msg: v, Detail: d"},
      {"plain server error", "ListFriends", json{{"status", 502}, {"body", json{{"message", "gateway down"}}.dump()}},
       true, Outcome::Api, 0, "", "", std::nullopt, LogSeverity::Error, "gateway down"},
      {"server stopped", "ListFriends", std::nullopt, false, Outcome::Transport, 0, "", "", std::nullopt,
       LogSeverity::Error, "Couldn't send rpc id: ListFriends, Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without a reply stops the server, and nothing starts it again until the loop is over,
    // so such a case has to stay at the end of the table.
    if (c.reply)
      server().Script("rpc/" + c.rpc, json::array({*c.reply}));
    else
      server().Stop();
    // Cleared after scripting, so each case looks only at the lines of its own call.
    log->Clear();
    async::Task<Point> task = module.SendRpc<Point>(RpcId(c.rpc), c.silent);
    switch (c.outcome) {
      case Outcome::Data: EXPECT_EQ(task.Wait().x, c.x); break;
      case Outcome::Backend:
      case Outcome::Base:
        try {
          task.Wait();
          ADD_FAILURE() << "no failure";
        } catch (const backend_base::BackendException& e) {
          // The cast must succeed for Backend and fail for Base, so one comparison covers both.
          EXPECT_EQ(dynamic_cast<const backend::BackendException*>(&e) != nullptr, c.outcome == Outcome::Backend);
          EXPECT_EQ(e.Code(), c.code);
          EXPECT_EQ(e.Msg(), c.msg);
          EXPECT_EQ(e.Detail(), c.detail);
        }
        break;
      case Outcome::Parse: EXPECT_THROW(task.Wait(), nlohmann::json::parse_error); break;
      case Outcome::Api:
        try {
          task.Wait();
          ADD_FAILURE() << "no failure";
        } catch (const gs::ApiResponseError& e) {
          EXPECT_EQ(e.statusCode, 502);
          EXPECT_EQ(e.message, "gateway down");
        }
        break;
      case Outcome::Transport: EXPECT_THROW(task.Wait(), gs::TransportError); break;
    }
    const auto lines = log->lines();
    // Success must leave no error line and no quiet failure line. Other information lines are
    // allowed.
    if (!c.severity) {
      EXPECT_EQ(LinesWith(LogSeverity::Error, ""), 0u);
      EXPECT_EQ(LinesWith(LogSeverity::Info, "Couldn't send"), 0u);
    } else {
      // Stops the test if the line is missing and shows the last line logged, if there is one.
      ASSERT_EQ(LinesWith(*c.severity, c.line), 1u) << (lines.empty() ? "no line" : lines.back().text);
      // A quiet failure's line is coloured; an error line is not.
      EXPECT_EQ(LinesWith(*c.severity, "FF0000"), *c.severity == LogSeverity::Info ? 1u : 0u);
    }
  }
  // Undoes the stop made by the last case.
  server().Start();
}

// A success whose data is null or absent gives a default value: 0 for a number, an empty list for
// a vector.
TEST_F(SendRpcTest, NullOrMissingDataIsTheTypesEmptyValue) {
  Reply("GetAccount", R"({"ret_code":"0","msg":null,"data":null})");
  EXPECT_EQ(module.SendRpc<int64_t>(RpcId::GetAccount()).Wait(), 0);
  Reply("GetAccount", R"({"ret_code":"0"})");
  EXPECT_TRUE(module.SendRpc<std::vector<Point>>(RpcId::GetAccount()).Wait().empty());
  // This number is 2 to the power of 62, so reading it through a 32-bit type would give a wrong
  // result.
  Reply("GetAccount", R"({"ret_code":"0","data":4611686018427387904})");
  EXPECT_EQ(module.SendRpc<int64_t>(RpcId::GetAccount()).Wait(), int64_t{1} << 62);
  // A reply without "ret_code" is no success, whatever its data.
  Reply("GetAccount", R"({"data":{"x":1}})");
  try {
    module.SendRpc<Point>(RpcId::GetAccount()).Wait();
    ADD_FAILURE() << "no failure";
  } catch (const backend::BackendException& e) {
    // The missing code is reported as an empty string, and the data that did arrive is not
    // returned.
    EXPECT_EQ(e.Code(), "");
  }
}

// Tells an empty request from no request: PairReq{} is sent as an object with two nulls, while an
// optional without a value sends no payload at all.
TEST_F(SendRpcTest, RequestsAreWrittenWholeAndNoRequestSendsNoPayload) {
  const std::string ok = R"({"ret_code":"0"})";
  struct Case {
    const char* name;
    std::function<async::Task<Point>()> send;
    // The expected body is a JSON string, not a parsed object, so the order of the members and the
    // spacing are compared too.
    json recorded;  // the body as the server got it
  };
  const Case cases[] = {
      {"no request", [&] { return module.SendRpc<Point>(RpcId::GetAccount()); }, nullptr},
      {"every member absent", [&] { return module.SendRpc<Point>(RpcId::GetAccount(), PairReq{}); },
       R"({"a":null,"b":null})"},
      {"absent optional request", [&] { return module.SendRpc<Point>(RpcId::GetAccount(), std::optional<PairReq>()); },
       nullptr},
      {"map and list",
       [&] {
         // The map is given as b, a but written as a, b, because std::map sorts by key. The list
         // keeps its order z, y, x.
         return module.SendRpc<Point>(RpcId::GetAccount(), ShapesReq{{{"b", 2}, {"a", 1}}, {"z", "y", "x"}});
       },
       R"({"counts":{"a":1,"b":2},"ids":["z","y","x"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply("GetAccount", ok);
    // Drops the requests of the case before, so exactly one must be recorded for this call.
    server().ClearRequests();
    c.send().Wait();
    const json requests = server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("body"), c.recorded);
  }
}

// Checks that the callback comes before the event, in success and in failure, and that neither
// runs before the dispatcher's update.
TEST_F(SendRpcTest, OperationsQueueTheCallbackThenTheEventForTheNextUpdate) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    bool withCallback;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"success", R"({"ret_code":"0","data":{"x":7}})", 200, true, {"callback 7", "event 7"}},
      {"success without callback", R"({"ret_code":"0","data":{"x":7}})", 200, false, {"event 7"}},
      {"failing code", R"({"ret_code":"14000","msg":"x"})", 200, true, {"failure 14000", "failed 14000"}},
      {"plain server error", json{{"message", "down"}}.dump(), 503, true, {"failure Unknown", "failed Unknown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> heard;
    // These handlers refer to a list that lives for one round of the loop, so they must be removed
    // before the round ends.
    auto onEvent = [&](Point p) { heard.push_back("event " + std::to_string(p.x)); };
    auto onFailed = [&](std::string reason) { heard.push_back("failed " + reason); };
    module.OnPointFetched += Event<Point>::Handler::From(onEvent);
    module.OnPointFetchFailed += Event<std::string>::Handler::From(onFailed);
    Reply("GetAccount", c.body, c.status);
    std::function<void(Point)> onSuccess;
    std::function<void(std::string)> onFailure;
    // Without a callback the functions stay empty. The operation must accept that and still raise
    // the event.
    if (c.withCallback) {
      onSuccess = [&](Point p) { heard.push_back("callback " + std::to_string(p.x)); };
      onFailure = [&](std::string reason) { heard.push_back("failure " + reason); };
    }
    // The task completes normally once both actions are queued, but nothing runs before the update.
    EXPECT_NO_THROW(module.FetchPoint(onSuccess, onFailure).Wait());
    // The operation has finished by now, so an entry here would mean that something ran without
    // waiting for the update.
    EXPECT_TRUE(heard.empty());
    dispatcher.OnUpdate();
    EXPECT_EQ(heard, c.heard);
    module.OnPointFetched.Clear();
    module.OnPointFetchFailed.Clear();
  }
}

TEST_F(SendRpcTest, AnEventWithoutReceiversWhenQueuedStillReachesOneAddedBeforeTheUpdate) {
  Reply("GetAccount", R"({"ret_code":"0","data":{"x":3}})");
  // Queues the event while it has no handlers and no callback is given.
  module.FetchPoint({}, {}).Wait();
  int64_t got = 0;
  // The handlers are looked up when the update runs and not when the event is queued, so this late
  // one still receives x = 3.
  module.OnPointFetched += Event<Point>::Handler::From([&](Point p) { got = p.x; });
  dispatcher.OnUpdate();
  EXPECT_EQ(got, 3);
  // The handler refers to a local variable, while the module lives on until the fixture is gone.
  module.OnPointFetched.Clear();
}

// Destroy clears the pointers and the session but leaves the availability and the configuration as
// Init set them.
TEST_F(SendRpcTest, DestroyLetsGoOfTheContextButKeepsConfigurationAndAvailability) {
  EXPECT_EQ(module.initialized, 1);
  EXPECT_EQ(module.GetModuleId(), "probe");
  module.Destroy().Wait();
  EXPECT_EQ(module.destroyed, 1);
  EXPECT_TRUE(module.GetIsAvailable());
  EXPECT_EQ(module.GetConfig(), (backend::ModuleConfigMap{{"k", 1}}));
  EXPECT_EQ(module.GetSession(), nullptr);
  EXPECT_EQ(module.CurrentClient(), nullptr);
  EXPECT_EQ(module.GetAnalytics(), nullptr);
  EXPECT_EQ(module.GetThreadDispatcher(), nullptr);
  // A call now fails with its line rather than touching what is gone.
  EXPECT_THROW(module.SendRpc<Point>(RpcId::GetAccount(), false).Wait(), std::logic_error);
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't send rpc id: GetAccount"), 1u);

  // A second Init replaces all seven values and runs OnInitialized again.
  ThreadDispatcherService other{nullptr};
  // Each replacement is a separate object, so comparing addresses shows whether Init really took
  // the new one.
  backend::BackendAnalytics otherAnalytics{nullptr};
  gs::Client otherClient(server().Params(), [] {
    gs::ClientSettings s;
    s.allowInsecureLoopback = true;
    return s;
  }());
  const gs::SessionPtr otherSession = otherClient.AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  // Availability is now false and no configuration is given. The old entry "k" must be gone, so a
  // missing configuration means an empty one and not the previous one.
  module.Init(&otherClient, otherSession, nullptr, &otherAnalytics, &other, false, std::nullopt).Wait();
  EXPECT_EQ(module.initialized, 2);
  EXPECT_EQ(module.CurrentClient(), &otherClient);
  EXPECT_EQ(module.GetSession(), otherSession);
  EXPECT_EQ(module.GetAnalytics(), &otherAnalytics);
  EXPECT_EQ(module.GetThreadDispatcher(), &other);
  EXPECT_FALSE(module.GetIsAvailable());
  EXPECT_TRUE(module.GetConfig().empty());
  // Puts the first session back without another Init.
  module.UpdateSession(session);
  EXPECT_EQ(module.GetSession(), session);
}

// The base class has no default id, so a module that does not override GetModuleId fails as soon
// as it is asked for one.
TEST(AbstractBackendModule, AModuleThatDoesNotNameItselfIsRefused) {
  class Nameless final : public backend::AbstractBackendModule {};
  Nameless nameless;
  EXPECT_THROW(nameless.GetModuleId(), std::logic_error);
  EXPECT_STREQ(backend::AbstractBackendModule::LogColor, "40E0D0");
}

// A raise calls the handlers in the order they subscribed, but its task follows only the last
// one's.
TEST(AsyncEvent, TheRaiseCompletesWithTheLastHandlersTask) {
  backend::AsyncEvent<int> event;
  // With no handlers there is nothing to wait for, so the task is complete at once.
  EXPECT_TRUE(event.Raise(1).IsDone());
  std::vector<int> heard;
  // Two open promises let the test decide when each handler's work ends.
  async::Promise<void> first, last;
  event.Subscribe([&](int v) {
    heard.push_back(v);
    return first.GetTask();
  });
  // Subscribe returns an id that Unsubscribe takes. This handler is removed before the raise and
  // must have no effect on it.
  const int64_t gone = event.Subscribe([&](int) { return async::FromResult(0).Then([](int) {}); });
  event.Unsubscribe(gone);
  event.Subscribe([&](int v) {
    heard.push_back(v * 10);
    return last.GetTask();
  });
  async::Task<void> raised = event.Raise(2);
  // Both handlers have run by the time Raise returns, although their tasks are still open: 2 from
  // the first and 2 * 10 from the last.
  EXPECT_EQ(heard, (std::vector<int>{2, 20}));
  EXPECT_FALSE(raised.IsDone());
  last.SetDone();
  // The first handler's task is still open here, so the raise did not wait for it.
  EXPECT_TRUE(raised.IsDone());
  first.SetDone();
}

}  // namespace

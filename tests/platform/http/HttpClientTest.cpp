/*
 * Drives the HTTP client against a small server on loopback and checks how each transfer ends:
 * with an answer, an error status, a transport error, a time-out, an abort or the client's
 * shutdown. Send returns at once with a shared transfer, which the tests poll until it is done
 * before they read its fields. The server's handlers record what arrived and can hold an answer
 * back until a test releases it. The last test replaces the polling with an engine routine that
 * resumes on a frame.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/http/LoopbackServer.h"
#include "support/EngineFixture.h"

using http::HttpClient;
using http::HttpSettings;
using http::Method;
using http::Request;
using http::Transfer;
using namespace std::chrono_literals;

namespace {

// Returns false when the limit runs out, so callers wrap it in ASSERT_TRUE and do not go on to
// read an unfinished transfer.
bool WaitDone(const Transfer& t, std::chrono::milliseconds limit = 10s) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!t.isDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  return t.isDone();
}

std::string HeaderOf(const Transfer& t, const std::string& name) {
  for (const auto& h : t.responseHeaders())
    if (strcasecmp(h.name.c_str(), name.c_str()) == 0) return h.value;
  return "<none>";
}

struct Seen {
  std::string method;
  std::string path;
  std::string body;
  std::string contentType;
  std::string token;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records the request under the lock, then answers with method, path and body joined by
    // spaces. An empty body leaves a trailing space, hence the "GET /echo " that tests expect.
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        seen.push_back(
            {req.method, req.path, req.body, req.get_header_value("Content-Type"), req.get_header_value("X-Token")});
      }
      res.set_header("X-Reply", "yes");
      res.set_content(req.method + " " + req.path + " " + req.body, "text/plain");
    };
    server.server.Get("/echo", record);
    server.server.Post("/echo", record);
    server.server.Put("/echo", record);
    server.server.Patch("/echo", record);
    server.server.Delete("/echo", record);
    server.server.Get(R"(/item/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("item " + req.matches[1].str(), "text/plain");
    });
    server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such thing", "text/plain");
    });
    server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100, 'x'), "text/plain");
    });
    // Holds the answer until the test sets release, or for 5 s at the longest, so that a test
    // which stops early cannot block the handler for good.
    server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      auto end = std::chrono::steady_clock::now() + 5s;
      while (!release && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
      res.set_content("late", "text/plain");
    });
    server.Start();
  }
  // Lets a /slow handler that is still waiting finish now instead of after its 5 s.
  void TearDown() override { release = true; }

  size_t requestsSeen() {
    std::lock_guard lock(mutex);
    return seen.size();
  }

  std::atomic<bool> release{false};
  std::mutex mutex;
  std::vector<Seen> seen;
  // Declared last and so destroyed first: its handlers use release, mutex and seen, which must
  // still exist while the server shuts down.
  testing_support::LoopbackServer server;
};

TEST_F(HttpClientTest, GetHandsBackStatusBodyAndHeaders) {
  HttpClient client;
  auto t = client.Send({Method::Get, server.url("/echo"), {{"X-Token", "abc"}}, {}});
  ASSERT_TRUE(WaitDone(*t));
  EXPECT_EQ(t->error(), "");
  EXPECT_EQ(t->statusCode(), 200);
  EXPECT_TRUE(t->succeeded());
  EXPECT_EQ(t->body(), "GET /echo ");
  EXPECT_EQ(HeaderOf(*t, "X-Reply"), "yes");
  ASSERT_EQ(requestsSeen(), 1u);
  EXPECT_EQ(seen[0].token, "abc");
}

TEST_F(HttpClientTest, EveryMethodSendsItsNameAndBody) {
  struct Case {
    Method method;
    std::string name;
    std::string body;
  };
  const std::vector<Case> cases = {
      {Method::Post, "POST", "{\"a\":1}"}, {Method::Post, "POST", ""},     {Method::Put, "PUT", "put-body"},
      {Method::Patch, "PATCH", "patch"},   {Method::Delete, "DELETE", ""},
  };
  HttpClient client;
  // One transfer at a time, each finished before the next is sent. The loop below relies on this
  // when it matches seen[i] with cases[i].
  for (const auto& c : cases) {
    auto t = client.Send({c.method, server.url("/echo"), {{"Content-Type", "application/json"}}, c.body});
    ASSERT_TRUE(WaitDone(*t)) << c.name;
    EXPECT_EQ(t->error(), "") << c.name;
    EXPECT_EQ(t->statusCode(), 200) << c.name;
    EXPECT_EQ(t->body(), c.name + " /echo " + c.body) << c.name;
  }
  ASSERT_EQ(requestsSeen(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(seen[i].method, cases[i].name);
    EXPECT_EQ(seen[i].body, cases[i].body);
    EXPECT_EQ(seen[i].contentType, "application/json");
  }
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotATransportFailure) {
  HttpClient client;
  auto t = client.Send({Method::Get, server.url("/missing"), {}, {}});
  ASSERT_TRUE(WaitDone(*t));
  // The error is kept for failures to get an answer at all. A 404 is an answer: it has a status
  // and a body, and only succeeded() is false.
  EXPECT_EQ(t->error(), "");
  EXPECT_EQ(t->statusCode(), 404);
  EXPECT_FALSE(t->succeeded());
  EXPECT_EQ(t->body(), "no such thing");
}

TEST_F(HttpClientTest, RefusedConnectionIsDoneWithAnErrorAndNoAnswer) {
  HttpClient client;
  auto t =
      client.Send({Method::Get, "http://127.0.0.1:" + std::to_string(testing_support::UnusedPort()) + "/x", {}, {}});
  ASSERT_TRUE(WaitDone(*t));
  EXPECT_NE(t->error(), "");
  EXPECT_EQ(t->statusCode(), 0);
  EXPECT_EQ(t->body(), "");
  EXPECT_FALSE(t->succeeded());
}

TEST_F(HttpClientTest, TimeoutSettingEndsASlowAnswer) {
  HttpSettings settings;
  // Far below the 5 s that /slow may hold its answer, so the time-out comes first.
  settings.timeoutSeconds = 0.2;
  HttpClient client(settings);
  auto t = client.Send({Method::Get, server.url("/slow"), {}, {}});
  ASSERT_TRUE(WaitDone(*t));
  EXPECT_NE(t->error().find("timed out"), std::string::npos) << t->error();
  EXPECT_EQ(t->body(), "");
}

TEST_F(HttpClientTest, EveryTransferEndsInOneResultClass) {
  HttpSettings settings;
  // Lies between the bodies in use: /big sends 100 bytes and fails, while the 404 text of 13 bytes
  // gets through.
  settings.maxResponseBytes = 50;
  HttpClient client(settings);
  Request slow{Method::Get, server.url("/slow"), {}, {}};
  slow.timeoutSeconds = 0.2;  // its own limit, under the client's minute
  struct Case {
    const char* name;
    Request request;
    http::TransferResult result;
    // A third form is "-", which stands for no text at all and is used for the successful
    // transfer.
    std::string text;  // empty: any text that is not empty
  };
  const Case cases[] = {
      {"an answer", {Method::Get, server.url("/echo"), {}, {}}, http::TransferResult::Success, "-"},
      {"an error status",
       {Method::Get, server.url("/missing"), {}, {}},
       http::TransferResult::ProtocolError,
       "HTTP 404"},
      {"no connection",
       {Method::Get, "http://127.0.0.1:" + std::to_string(testing_support::UnusedPort()) + "/x", {}, {}},
       http::TransferResult::ConnectionError,
       ""},
      {"a time-out", slow, http::TransferResult::ConnectionError, "Request timeout"},
      {"too large an answer",
       {Method::Get, server.url("/big"), {}, {}},
       http::TransferResult::DataProcessingError,
       "response larger than 50 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = client.Send(c.request);
    ASSERT_TRUE(WaitDone(*t));
    EXPECT_EQ(t->result(), c.result);
    if (c.text == "-")
      EXPECT_EQ(t->resultText(), "");
    else if (c.text.empty())
      EXPECT_NE(t->resultText(), "");
    else
      EXPECT_EQ(t->resultText(), c.text);
  }
}

TEST_F(HttpClientTest, AnswerOverTheSizeLimitFailsWithoutAPartialBody) {
  HttpSettings settings;
  settings.maxResponseBytes = 10;
  HttpClient client(settings);
  auto t = client.Send({Method::Get, server.url("/big"), {}, {}});
  ASSERT_TRUE(WaitDone(*t));
  EXPECT_EQ(t->error(), "response larger than 10 bytes");
  // The first 10 bytes are not handed over either, so a caller cannot take a cut-off answer for a
  // whole one.
  EXPECT_EQ(t->body(), "");
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
  HttpClient client;
  // Other schemes, text that is no address and an empty string all finish with an error. Callers
  // can thus wait for them like any other transfer.
  for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "dict://127.0.0.1/x", "no address", ""}) {
    auto t = client.Send({Method::Get, url, {}, {}});
    ASSERT_TRUE(WaitDone(*t)) << url;
    EXPECT_NE(t->error(), "") << url;
    EXPECT_EQ(t->body(), "") << url;
  }
}

TEST_F(HttpClientTest, HeaderThatWouldSplitIntoMoreLinesIsRefusedUnsent) {
  // Line breaks in the value, with and without a carriage return, and in the name; then an empty
  // name and one with a space. The first four would add a header of their own if they were sent as
  // they are.
  const std::vector<http::Header> bad = {
      {"X-Token", "abc\r\nX-Admin: 1"},
      {"X-Token", "abc\nX-Admin: 1"},
      {"X-A\r\nX-Admin", "1"},
      {"X-Admin: 1\r\nX", "y"},
      {"", "value"},
      {"Bad Name", "v"},
  };
  HttpClient client;
  for (const auto& h : bad) {
    auto t = client.Send({Method::Get, server.url("/echo"), {h}, {}});
    ASSERT_TRUE(WaitDone(*t));
    EXPECT_NE(t->error().find("invalid header"), std::string::npos) << t->error();
  }
  // The record is empty, so the refusal happens before sending and does not depend on the server.
  EXPECT_EQ(requestsSeen(), 0u);
}

TEST_F(HttpClientTest, AnswerFieldsStayEmptyUntilDone) {
  HttpClient client;
  auto t = client.Send({Method::Get, server.url("/slow"), {}, {}});
  // Gives the request time to get under way, so that the empty fields belong to a transfer in
  // flight.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(t->isDone());
  EXPECT_EQ(t->statusCode(), 0);
  EXPECT_EQ(t->body(), "");
  EXPECT_EQ(t->error(), "");
  EXPECT_TRUE(t->responseHeaders().empty());
  release = true;
  ASSERT_TRUE(WaitDone(*t));
  EXPECT_EQ(t->body(), "late");
}

TEST_F(HttpClientTest, AbortEndsATransferInFlight) {
  HttpClient client;
  auto slow = client.Send({Method::Get, server.url("/slow"), {}, {}});
  std::this_thread::sleep_for(50ms);
  slow->Abort();
  // The limit of 2 s is shorter than the 5 s for which /slow holds its answer, so the end must
  // come from the abort.
  ASSERT_TRUE(WaitDone(*slow, 2s));
  EXPECT_EQ(slow->error(), "aborted");
  EXPECT_EQ(slow->body(), "");
  // The client carries on.
  auto next = client.Send({Method::Get, server.url("/echo"), {}, {}});
  ASSERT_TRUE(WaitDone(*next));
  EXPECT_EQ(next->body(), "GET /echo ");
  slow->Abort();  // already done: nothing happens
  EXPECT_EQ(slow->error(), "aborted");
}

TEST_F(HttpClientTest, DestroyedClientFinishesWhatIsInFlight) {
  auto client = std::make_unique<HttpClient>();
  std::atomic<int> completions{0};
  auto t = client->Send({Method::Get, server.url("/slow"), {}, {}}, [&](const Transfer&) { ++completions; });
  std::this_thread::sleep_for(50ms);
  // The destructor returns only after the transfer has ended and its completion has run, which is
  // why the checks follow without a wait. The completion refers to a local counter, so a later
  // call would be unsafe.
  client.reset();
  EXPECT_TRUE(t->isDone());
  EXPECT_EQ(t->error(), "client shut down");
  EXPECT_EQ(completions.load(), 1);
  t->Abort();  // the client is gone: nothing happens
}

TEST_F(HttpClientTest, CompletionRunsOnTheWorkerOnceDone) {
  HttpClient client;
  std::atomic<bool> called{false};
  bool doneInCallback = false;
  std::string body;
  std::thread::id where;
  // The plain variables are written before the atomic flag is set and read only after it is seen,
  // which makes them safe to read on the test's thread.
  auto t = client.Send({Method::Get, server.url("/item/7"), {}, {}}, [&](const Transfer& done) {
    doneInCallback = done.isDone();
    body = done.body();
    where = std::this_thread::get_id();
    called = true;
  });
  // Waits for the callback's flag and not for isDone, which is already true while the callback is
  // still running.
  auto end = std::chrono::steady_clock::now() + 10s;
  while (!called && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(called);
  EXPECT_TRUE(doneInCallback);
  EXPECT_EQ(body, "item 7");
  EXPECT_NE(where, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ThrowingCompletionIsLoggedAndTheClientCarriesOn) {
  testing_support::LogCapture log;
  HttpClient client;
  // The query carries a marker that must not show up in the log line about the failed completion.
  auto t = client.Send({Method::Get, server.url("/echo") + "?token=s3cret", {}, {}},
                       [](const Transfer&) { throw std::runtime_error("boom"); });
  ASSERT_TRUE(WaitDone(*t));
  auto next = client.Send({Method::Get, server.url("/item/2"), {}, {}});
  ASSERT_TRUE(WaitDone(*next));
  EXPECT_EQ(next->body(), "item 2");
  // The address without its query, which may carry a key.
  EXPECT_TRUE(log.Contains("completion of GET " + server.url("/echo") + " failed: boom"));
  EXPECT_FALSE(log.Contains("s3cret"));
}

TEST(UrlForLog, LeavesOutQueryFragmentAndCredentials) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://api.isles.example/v1/save", "https://api.isles.example/v1/save"},
      {"https://api.isles.example/v1/save?key=abc&x=1", "https://api.isles.example/v1/save"},
      {"https://api.isles.example/v1/save#part?x", "https://api.isles.example/v1/save"},
      {"https://api.isles.example?key=abc", "https://api.isles.example"},
      {"https://user:pa@ss@api.isles.example/v1?k=1", "https://api.isles.example/v1"},
      {"http://127.0.0.1:8080/a/b@c", "http://127.0.0.1:8080/a/b@c"},  // an @ in the path is no user name
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(http::UrlForLog(c.url), c.logged) << c.url;
}

TEST_F(HttpClientTest, ManyTransfersRunSideBySide) {
  HttpClient client;
  // Started first, so a client that ran its transfers one after another would keep the four below
  // waiting behind it.
  auto slow = client.Send({Method::Get, server.url("/slow"), {}, {}});
  std::vector<std::shared_ptr<Transfer>> all;
  // Few enough for the test server's listen backlog of five.
  for (int i = 0; i < 4; ++i)
    all.push_back(client.Send({Method::Get, server.url("/item/" + std::to_string(i)), {}, {}}));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(WaitDone(*all[i]));
    EXPECT_EQ(all[i]->body(), "item " + std::to_string(i));
  }
  // A slow answer holds up none of the others.
  EXPECT_FALSE(slow->isDone());
  release = true;
  ASSERT_TRUE(WaitDone(*slow));
}

// Adds nothing of its own; a routine needs a component to run on.
class HttpHost : public engine::Behaviour {};

class HttpRoutineTest : public testing_support::EngineTest {};

// The address is taken by value because the routine outlives the call that starts it. Client, out
// and frame are references and must live until the routine has finished.
engine::Routine Fetch(HttpClient& client, std::string url, std::string& out, int64_t& frame) {
  auto t = client.Send({Method::Get, std::move(url), {}, {}});
  // Named: GCC 12 destroys a temporary awaitable of the co_await operand twice.
  engine::WaitUntil done{[t] { return t->isDone(); }};
  co_await std::move(done);
  out = t->body();
  frame = engine::GetTime().frameCount;
}

TEST_F(HttpRoutineTest, RoutineResumesOnAFrameAfterTheAnswerArrived) {
  testing_support::LoopbackServer server;
  server.server.Get("/hi",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  server.Start();
  HttpClient client;
  auto* host = engine::GameObject::Create("Host")->AddComponent<HttpHost>();
  std::string body;
  // Stays -1 until the routine resumes, which is what ends the loop below.
  int64_t frame = -1;
  host->StartRoutine(Fetch(client, server.url("/hi"), body, frame));
  // The routine has only started to wait here; without frames being run it cannot go on, even if
  // the answer is already in.
  EXPECT_EQ(body, "");
  // Frames advance only through RunFrames. The short sleep gives the transfer real time to finish,
  // and 5000 turns keep a lost answer from hanging the test.
  for (int i = 0; i < 5000 && frame < 0; ++i) {
    RunFrames(1);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(body, "hello");
  EXPECT_GT(frame, 0);
}

}  // namespace

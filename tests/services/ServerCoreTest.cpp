// The HTTP core the stand-ins serve from, asked over the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/local_services/HttpServer.h"

namespace {

using local_services::HttpRequest;
using local_services::HttpResponse;
using local_services::HttpServer;
using local_services::Router;

// What a test needs from a finished transfer. A stopped server or a cut connection shows up as a
// non-empty error; refusals sent over HTTP, such as 404, are checked through status.
struct Answer {
  long status = 0;
  std::string body;
  std::string error;
};

// Blocks the test's thread until the transfer is done. The loop has no limit of its own, so the
// ten-second timeout is what bounds a request that gets no reply.
Answer Ask(http::Method method, const std::string& url, std::string body = {}) {
  http::HttpSettings settings;
  settings.timeoutSeconds = 10;
  http::HttpClient client(settings);
  auto transfer = client.Send({method, url, {{"X-Test", "yes"}}, std::move(body)});
  while (!transfer->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return {transfer->statusCode(), transfer->body(), transfer->error()};
}

Router EchoRouter() {
  Router router;
  router.Add("POST", "/echo", [](const HttpRequest& request) {
    // Throws on a body that is not JSON, which the 500 case for POST /echo counts on. Otherwise
    // the sent object is added to: {"n": 7} sent to /echo?a=1 comes back with n 7, header yes and
    // query a=1.
    nlohmann::json in = nlohmann::json::parse(request.body);
    // Sent as X-Test and looked up as x-TEST, so the echo holds yes when the lookup ignores case.
    in["header"] = request.Header("x-TEST");
    in["query"] = request.query;
    return HttpResponse::Json(201, in.dump());
  });
  // The return type is spelled out because a body that just throws would deduce void, which does
  // not fit a handler returning HttpResponse.
  router.Add("GET", "/throws", [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("broken"); });
  return router;
}

TEST(ServerCore, RoutesByMethodAndPathWithJsonBodies) {
  HttpServer server(EchoRouter());
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  ASSERT_NE(server.port(), 0);
  EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()));

  const Answer echo = Ask(http::Method::Post, server.url() + "/echo?a=1", R"({"n": 7})");
  ASSERT_EQ(echo.status, 201) << echo.error;
  const nlohmann::json body = nlohmann::json::parse(echo.body);
  EXPECT_EQ(body["n"], 7);
  EXPECT_EQ(body["header"], "yes");
  EXPECT_EQ(body["query"], "a=1");

  struct Case {
    http::Method method;
    const char* path;
    long status;
  } cases[] = {
      {http::Method::Get, "/echo", 405},
      {http::Method::Get, "/nothing", 404},
      {http::Method::Get, "/throws", 500},
      {http::Method::Post, "/echo", 500},  // a body that is not JSON: the handler throws
  };
  for (const Case& c : cases) {
    const Answer answer = Ask(c.method, server.url() + c.path, "not json");
    EXPECT_EQ(answer.status, c.status) << c.path;
    // With exceptions off, a body that is not JSON parses to a discarded value that contains
    // nothing, so it fails this check rather than throwing out of the test.
    EXPECT_TRUE(nlohmann::json::parse(answer.body, nullptr, false).contains("error")) << c.path;
  }
}

TEST(ServerCore, KeepsItsPortAcrossAStopAndStart) {
  HttpServer server(EchoRouter());
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  const uint16_t port = server.port();
  server.Stop();
  EXPECT_FALSE(server.IsRunning());
  // The address is read while the server is down, so url() has to keep the port after Stop for
  // this request and the one after the restart.
  EXPECT_NE(Ask(http::Method::Post, server.url() + "/echo", "{}").error, "");
  ASSERT_TRUE(server.Start(error)) << error;
  EXPECT_EQ(server.port(), port);
  EXPECT_EQ(Ask(http::Method::Post, server.url() + "/echo", "{}").status, 201);
}

TEST(ServerCore, TwoServersTakeTwoFreePortsAndABusyPortIsRefused) {
  HttpServer first(EchoRouter());
  HttpServer second(EchoRouter());
  std::string error;
  ASSERT_TRUE(first.Start(error)) << error;
  ASSERT_TRUE(second.Start(error)) << error;
  EXPECT_NE(first.port(), second.port());

  local_services::ServerOptions busy;
  busy.port = first.port();
  HttpServer third(EchoRouter(), busy);
  EXPECT_FALSE(third.Start(error));
  EXPECT_NE(error.find(std::to_string(first.port())), std::string::npos) << error;
}

}  // namespace

namespace {

TEST(ServerCore, PrefixRoutesTakeWhatNoExactRouteNamesAndAnswersCarryHeadersOrAreCutOff) {
  Router router;
  router.Add("POST", "/v1/rpc/exact", [](const HttpRequest&) { return HttpResponse::Json(200, "exact"); });
  router.AddPrefix("POST", "/v1/rpc/", [](const HttpRequest& request) {
    HttpResponse answer = HttpResponse::Json(200, request.path + " from " + request.peer);
    answer.headers.emplace_back("X-Extra", "1");
    // Limited to paths ending in /cut, so that /v1/rpc/after can show that one cut connection
    // leaves the server answering.
    answer.drop = request.path.ends_with("/cut");
    return answer;
  });
  HttpServer server(std::move(router));
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  EXPECT_EQ(Ask(http::Method::Post, server.url() + "/v1/rpc/exact").body, "exact");
  EXPECT_EQ(Ask(http::Method::Post, server.url() + "/v1/rpc/other").body, "/v1/rpc/other from 127.0.0.1");
  EXPECT_EQ(Ask(http::Method::Get, server.url() + "/v1/rpc/other").status, 405);
  // Shorter than the prefix, so no route matches the path and the answer is 404; the GET above
  // matches the prefix and fails on its method, hence 405.
  EXPECT_EQ(Ask(http::Method::Post, server.url() + "/v1/rp").status, 404);
  const Answer cut = Ask(http::Method::Post, server.url() + "/v1/rpc/cut");
  EXPECT_FALSE(cut.error.empty());
  EXPECT_EQ(Ask(http::Method::Post, server.url() + "/v1/rpc/after").status, 200);  // still serving

  // Ask does not hand back response headers, so this request goes through a client directly.
  http::HttpClient client;
  auto transfer = client.Send({http::Method::Post, server.url() + "/v1/rpc/h", {}, ""});
  while (!transfer->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  bool extra = false;
  for (const http::Header& h : transfer->responseHeaders()) extra = extra || (h.name == "X-Extra" && h.value == "1");
  EXPECT_TRUE(extra);
}

}  // namespace

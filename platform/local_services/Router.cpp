/*
 * Finds the handler for a request and turns what goes wrong on the way into JSON error answers.
 * Routes are tried in the order they were added, and sockets are looked up separately by exact
 * path. Nothing here locks, so routes must all be added before requests are dispatched from
 * several threads.
 */
#include <algorithm>
#include <cctype>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/local_services/HttpServer.h"

namespace local_services {

// An absent header and an empty one look the same to the caller.
std::string HttpRequest::Header(std::string_view name) const {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto found = headers.find(key);
  return found == headers.end() ? std::string() : found->second;
}

HttpResponse HttpResponse::Json(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  return response;
}

HttpResponse HttpResponse::Error(int status, std::string_view message) {
  // Building the JSON through the library escapes quotes and line breaks in the message.
  return Json(status, nlohmann::json{{"error", message}}.dump());
}

void Router::Add(std::string method, std::string path, Handler handler) {
  routes_.push_back({std::move(method), std::move(path), std::move(handler)});
}

void Router::AddPrefix(std::string method, std::string prefix, Handler handler) {
  routes_.push_back({std::move(method), std::move(prefix), std::move(handler), true});
}

HttpResponse Router::Dispatch(const HttpRequest& request) const {
  bool pathKnown = false;
  // An exact route shuts out prefix routes whatever its method: with GET "/l/new" and a POST
  // prefix "/l/", a POST to "/l/new" answers 405.
  const bool exact = std::any_of(routes_.begin(), routes_.end(),
                                 [&](const Route& route) { return !route.prefix && route.path == request.path; });
  for (const Route& route : routes_) {
    const bool matches = route.prefix ? !exact && request.path.starts_with(route.path) : route.path == request.path;
    if (!matches) continue;
    pathKnown = true;
    // Goes on searching, since the same path may be registered again with another method.
    if (route.method != request.method) continue;
    try {
      return route.handler(request);
    } catch (const std::exception& e) {
      return HttpResponse::Error(500, e.what());
    } catch (...) {
      return HttpResponse::Error(500, "internal error");
    }
  }
  return pathKnown ? HttpResponse::Error(405, "method not allowed") : HttpResponse::Error(404, "not found");
}

void Router::AddSocket(std::string path, SocketHandler handler) { sockets_[std::move(path)] = std::move(handler); }

// The pointer refers into the map, so it is good only as long as the router lives.
const SocketHandler* Router::FindSocket(const std::string& path) const {
  const auto found = sockets_.find(path);
  return found == sockets_.end() ? nullptr : &found->second;
}

}  // namespace local_services

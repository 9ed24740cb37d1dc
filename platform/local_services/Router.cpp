#include <algorithm>
#include <cctype>
#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "platform/local_services/HttpServer.h"

namespace local_services {

std::string HttpRequest::Header(std::string_view name) const {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto found = headers.find(key);
  return found == headers.end() ? std::string() : found->second;
}

HttpResponse HttpResponse::Json(int status, std::string body) { return {status, "application/json", std::move(body)}; }

HttpResponse HttpResponse::Error(int status, std::string_view message) {
  return Json(status, nlohmann::json{{"error", message}}.dump());
}

void Router::Add(std::string method, std::string path, Handler handler) {
  routes_.push_back({std::move(method), std::move(path), std::move(handler)});
}

HttpResponse Router::Dispatch(const HttpRequest& request) const {
  bool pathKnown = false;
  for (const Route& route : routes_) {
    // A path ending in "*" takes every path that begins with the rest.
    const bool prefix = !route.path.empty() && route.path.back() == '*';
    const std::string_view stem = std::string_view(route.path).substr(0, route.path.size() - (prefix ? 1 : 0));
    const bool matches =
        prefix ? request.path.size() > stem.size() && std::string_view(request.path).substr(0, stem.size()) == stem
               : request.path == stem;
    if (!matches) continue;
    pathKnown = true;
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

}  // namespace local_services

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace http {

enum class Method : uint8_t { Get, Post, Put, Patch, Delete };

std::string_view ToString(Method method);

// The address as logs may show it: without its query and fragment, which
// carry tokens and keys, and without any user name and password.
std::string UrlForLog(std::string_view url);

struct Header {
  std::string name;
  std::string value;
  bool operator==(const Header&) const = default;
};

// What to send. Only http and https addresses are accepted.
struct Request {
  Method method = Method::Get;
  std::string url;
  std::vector<Header> headers;
  std::string body;  // sent with every method but Get
  // The whole transfer's limit for this request; 0: the client's.
  double timeoutSeconds = 0;
};

}  // namespace http

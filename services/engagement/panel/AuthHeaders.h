#pragma once

#include <string>

namespace backend_http {

// The signature one panel request carries; made anew for every request.
struct AuthHeaders {
  AuthHeaders(std::string token, std::string timestamp, std::string nonce)
      : token(std::move(token)), timestamp(std::move(timestamp)), nonce(std::move(nonce)) {}

  const std::string token;
  const std::string timestamp;
  const std::string nonce;
};

}  // namespace backend_http

#pragma once

#include <string>
#include <string_view>

namespace backend_http {

struct StringUtils {
  static constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

  // n letters of LETTERS, each drawn evenly from the OS's entropy (they are
  // nonces, never game draws); empty for n below 1.
  static std::string GetRandomStringWithLength(int n);
  // A query value with everything but unreserved characters %-escaped.
  static std::string EscapeQueryValue(std::string_view value);
};

}  // namespace backend_http

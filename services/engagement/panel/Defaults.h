#pragma once

namespace backend_http {

struct Defaults {
  // Every panel request's time limit.
  static constexpr int DefaultTimeoutInSec = 20;
};

}  // namespace backend_http

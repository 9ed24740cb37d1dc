#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "services/engagement/panel/AuthHeaders.h"

namespace backend_http {

// Headers still being made on a worker thread: bcrypt takes long enough
// that no frame should wait for it. Ready ones are made with Ready.
class PendingAuthHeaders {
 public:
  static std::shared_ptr<PendingAuthHeaders> Ready(AuthHeaders headers);
  static std::shared_ptr<PendingAuthHeaders> Later(std::future<AuthHeaders> work);

  // Whether the work ended, without waiting.
  bool IsDone();
  // The headers; rethrows what the work threw. Only once IsDone.
  const AuthHeaders& Get();

 private:
  std::future<AuthHeaders> work_;
  std::optional<AuthHeaders> headers_;
};

// Signs panel requests with the panel key: a bcrypt token over the key, the
// time and a nonce. The key is never logged.
struct VelkBackendAuthService {
  static constexpr int NONCE_LENGTH = 32;
  static constexpr int BCRYPT_COST = 10;

  // Fresh headers for one request, made here and now (bcrypt included).
  // `nowMilliseconds` is the device's clock. Throws std::invalid_argument for
  // a key that makes the hashed text pass bcrypt's 72 bytes.
  static AuthHeaders GetAuthHeaders(const std::string& secretKey, long long nowMilliseconds,
                                    const std::string& prefix = "$2b$");
  // The same, with the bcrypt work on a worker thread.
  static std::shared_ptr<PendingAuthHeaders> GetAuthHeadersAsync(std::string secretKey, long long nowMilliseconds,
                                                                 std::string prefix = "$2b$");
  static std::string CreateHashData(const std::string& timestamp, const std::string& nonce,
                                    const std::string& secretKey);
  static std::string CreateToken(const std::string& hashData, const std::string& prefix = "$2b$");
  // A panel key's form: 19 letters, digits, "_" or "*".
  static bool IsValidKey(const std::string& key);
};

}  // namespace backend_http

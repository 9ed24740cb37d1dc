/*
 * Makes the signed headers of a panel request, at once or on a worker thread. GetAuthHeaders joins
 * the key, the time and a fresh nonce, hashes the text with bcrypt, and returns the token with the
 * same time and nonce. GetAuthHeadersAsync runs that function elsewhere and hands back a
 * PendingAuthHeaders, to be polled with IsDone and then read with Get.
 */
#include "services/engagement/panel/VelkBackendAuthService.h"

#include <stdexcept>
#include <utility>

#include "platform/panel/Bcrypt.h"
#include "services/engagement/panel/StringUtils.h"

namespace backend_http {

std::shared_ptr<PendingAuthHeaders> PendingAuthHeaders::Ready(AuthHeaders headers) {
  auto pending = std::make_shared<PendingAuthHeaders>();
  pending->headers_.emplace(std::move(headers));
  return pending;
}

std::shared_ptr<PendingAuthHeaders> PendingAuthHeaders::Later(std::future<AuthHeaders> work) {
  auto pending = std::make_shared<PendingAuthHeaders>();
  pending->work_ = std::move(work);
  return pending;
}

// wait_for needs a future with shared state, so valid() is tested first.
bool PendingAuthHeaders::IsDone() {
  if (headers_) return true;
  return work_.valid() && work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const AuthHeaders& PendingAuthHeaders::Get() {
  // A future gives its result once; it is kept in headers_ so that later calls return the same
  // object.
  if (!headers_) headers_.emplace(work_.get());
  return *headers_;
}

std::string VelkBackendAuthService::CreateHashData(const std::string& timestamp, const std::string& nonce,
                                                   const std::string& secretKey) {
  return secretKey + "_" + timestamp + "_" + nonce;
}

std::string VelkBackendAuthService::CreateToken(const std::string& hashData, const std::string& prefix) {
  return panel::BcryptHash(hashData, BCRYPT_COST, prefix);
}

AuthHeaders VelkBackendAuthService::GetAuthHeaders(const std::string& secretKey, long long nowMilliseconds,
                                                   const std::string& prefix) {
  std::string timestamp = std::to_string(nowMilliseconds);
  std::string nonce = StringUtils::GetRandomStringWithLength(NONCE_LENGTH);
  // A 19-character key, a 13-digit time, the 32-letter nonce and two underscores make 66 bytes,
  // within the limit of 72.
  const std::string hashData = CreateHashData(timestamp, nonce, secretKey);
  // Past 72 bytes bcrypt would sign only the start, not the nonce.
  if (hashData.size() > panel::kBcryptMaxInput)
    throw std::invalid_argument("The panel key is too long to sign a request");
  std::string token = CreateToken(hashData, prefix);
  return AuthHeaders(std::move(token), std::move(timestamp), std::move(nonce));
}

std::shared_ptr<PendingAuthHeaders> VelkBackendAuthService::GetAuthHeadersAsync(std::string secretKey,
                                                                                long long nowMilliseconds,
                                                                                std::string prefix) {
  return PendingAuthHeaders::Later(
      std::async(std::launch::async, [key = std::move(secretKey), nowMilliseconds, prefix = std::move(prefix)] {
        return GetAuthHeaders(key, nowMilliseconds, prefix);
      }));
}

bool VelkBackendAuthService::IsValidKey(const std::string& key) {
  if (key.size() != 19) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '*'))
      return false;
  return true;
}

}  // namespace backend_http

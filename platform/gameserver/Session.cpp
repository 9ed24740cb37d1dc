/*
 * Holds a player's tokens with their expiry times, judges expiry against an injected clock and
 * wipes the tokens on destruction.
 */
#include "platform/gameserver/Session.h"

#include <string.h>

#include <chrono>
#include <utility>

namespace gs {
namespace {

// Covers the capacity, not just the size, to reach leftovers of a longer value; explicit_bzero
// isn't optimised away.
void Wipe(std::string& secret) {
  explicit_bzero(secret.data(), secret.capacity());
  secret.clear();
}

}  // namespace

int64_t SystemClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// An empty clock falls back to SystemClock, so clock_ can be called unchecked.
Session::Session(std::string token, std::string refreshToken, std::string userId, std::string username, int64_t created,
                 int64_t expiresAt, int64_t refreshExpiresAt, std::map<std::string, std::string> vars, Clock clock)
    : token_(std::move(token)),
      refreshToken_(std::move(refreshToken)),
      userId_(std::move(userId)),
      username_(std::move(username)),
      created_(created),
      expiresAt_(expiresAt),
      refreshExpiresAt_(refreshExpiresAt),
      vars_(std::move(vars)),
      clock_(clock ? std::move(clock) : Clock(SystemClock)) {}

Session::~Session() {
  Wipe(token_);
  Wipe(refreshToken_);
}

// The expiry second itself counts as expired: with expiresAt_ 100, 99 is valid and 100 isn't.
bool Session::IsExpired() const { return clock_() >= expiresAt_; }
bool Session::IsRefreshExpired() const { return clock_() >= refreshExpiresAt_; }

}  // namespace gs

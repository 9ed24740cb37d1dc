#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gs {

// Unix time in seconds; injectable so tests can move it.
using Clock = std::function<int64_t()>;
int64_t SystemClock();

// A player's session. The tokens are opaque, held in memory only, never
// printed, and wiped when the session goes.
class Session {
 public:
  Session(std::string token, std::string refreshToken, std::string userId, std::string username, int64_t created,
          int64_t expiresAt, int64_t refreshExpiresAt, std::map<std::string, std::string> vars, Clock clock);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::string& UserId() const { return userId_; }
  const std::string& Username() const { return username_; }
  int64_t CreateTime() const { return created_; }
  int64_t ExpireTime() const { return expiresAt_; }
  int64_t RefreshExpireTime() const { return refreshExpiresAt_; }
  const std::map<std::string, std::string>& Vars() const { return vars_; }

  bool IsExpired() const;
  bool IsRefreshExpired() const;

  const std::string& AuthToken() const { return token_; }
  const std::string& RefreshToken() const { return refreshToken_; }

 private:
  std::string token_;
  std::string refreshToken_;
  std::string userId_;
  std::string username_;
  int64_t created_;
  int64_t expiresAt_;
  int64_t refreshExpiresAt_;
  std::map<std::string, std::string> vars_;
  Clock clock_;
};

}  // namespace gs

#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "services/backend_base/ErrorCodes.h"

namespace backend_base {

// How a reader treats members that do not read.
struct JsonReadSettings {
  // Skip a member that does not read instead of failing the whole reply.
  bool skipBadMembers = false;
};

// Every failure of a backend request, transport or server, with a code of
// the error table. what() is "Code: <code>, Msg: <msg>[, Detail: <detail>]".
class BackendException : public std::runtime_error {
 public:
  BackendException(std::string code, std::string msg, std::optional<std::string> detail = std::nullopt);

  const std::string& Code() const { return code_; }
  const std::string& Msg() const { return msg_; }
  const std::optional<std::string>& Detail() const { return detail_; }
  std::string ToString() const { return what(); }

  // Readers of error replies skip members that do not read.
  static const JsonReadSettings& IgnoreErrors();

  static BackendException JsonSerializationError(std::string detail);
  static BackendException JsonDeSerializationError(std::string detail);
  static BackendException RequestConnectionTimeoutError(std::string detail);
  static BackendException RequestConnectionError(std::string detail);
  static BackendException RequestError(std::string detail);

 private:
  std::string code_;
  std::string msg_;
  std::optional<std::string> detail_;
};

// A backend module the client asked for does not exist (code 50000).
class ModuleNotFoundException : public BackendException {
 public:
  explicit ModuleNotFoundException(std::string detail);
};

}  // namespace backend_base

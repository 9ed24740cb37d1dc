#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/backend_base/BackendException.h"
#include "services/backend_base/ErrorCodes.h"

// The game-server backend's own errors, on top of the table and exception
// that the panel client shares. Modules catch the base class, so a server
// error and a reply with a non-zero "ret_code" are told apart by code alone.
namespace backend {

struct ErrorCodes : backend_base::ErrorCodes {
  static backend_base::ErrorCode Make(int32_t code, std::string msg) { return {std::to_string(code), std::move(msg)}; }

  static backend_base::ErrorCode DisplayNameAlreadyChangedBefore() {
    return Make(51000, "Display name already changed before!");
  }
  static backend_base::ErrorCode ClanSearchDidNotSatisfiedMinLength() {
    return Make(52000, "Clan search didn't satisfied minimum length required.");
  }
  static backend_base::ErrorCode ClanSearchNameFilterConflict() {
    return Make(52001, "Name filter cannot be combined with any other filter.");
  }
};

// What a reply with a "ret_code" other than "0" and the client's own
// refusals fail with.
class BackendException : public backend_base::BackendException {
 public:
  using backend_base::BackendException::BackendException;
  explicit BackendException(const backend_base::ErrorCode& row)
      : backend_base::BackendException(row.Code, row.Msg.value_or("")) {}

  // Made once, on first use, and shared.
  static const BackendException& DisplayNameAlreadyChangedBefore();
  static const BackendException& ClanSearchDidNotSatisfiedMinLength();
  static const BackendException& ClanSearchNameFilterConflict();
};

// A server's error text read leniently as {"code","msg","detail"}: nothing
// when it holds no object; members that do not read are skipped.
std::optional<backend_base::BackendException> ReadServerError(const std::string& text);

// The same text read strictly, as the backend's own exception: nothing for
// JSON null; fails with the parser's error on text that is not JSON and with
// JsonReadError on JSON that is neither an object nor null.
std::optional<BackendException> ReadBackendException(const std::string& text);

}  // namespace backend

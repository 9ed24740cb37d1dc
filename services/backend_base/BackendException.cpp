/*
 * Builds backend exceptions out of rows of the error table: a factory picks the row, adds the
 * caller's detail and returns the exception for the caller to throw.
 */
#include "services/backend_base/BackendException.h"

#include <utility>

namespace backend_base {
namespace {

std::string MessageText(const std::string& code, const std::string& msg, const std::optional<std::string>& detail) {
  std::string text = "Code: " + code + ", Msg: " + msg;
  // A missing detail drops the whole part, while an empty one still adds the label. Code 50000
  // with msg "m" and detail "d" gives "Code: 50000, Msg: m, Detail: d".
  if (detail) text += ", Detail: " + *detail;
  return text;
}

BackendException FromRow(const ErrorCode& row, std::string detail) {
  return BackendException(row.Code, row.Msg.value_or(""), std::move(detail));
}

}  // namespace

// The base is initialised before the members, so the text is built while the arguments are still
// whole; the moves come after it.
BackendException::BackendException(std::string code, std::string msg, std::optional<std::string> detail)
    : std::runtime_error(MessageText(code, msg, detail)),
      code_(std::move(code)),
      msg_(std::move(msg)),
      detail_(std::move(detail)) {}

const JsonReadSettings& BackendException::IgnoreErrors() {
  // One shared object, made on the first call, so callers may keep the reference.
  static const JsonReadSettings settings{true};
  return settings;
}

BackendException BackendException::JsonSerializationError(std::string detail) {
  return FromRow(ErrorCodes::JsonSerialization(), std::move(detail));
}
BackendException BackendException::JsonDeSerializationError(std::string detail) {
  return FromRow(ErrorCodes::JsonDeserialization(), std::move(detail));
}
BackendException BackendException::RequestConnectionTimeoutError(std::string detail) {
  return FromRow(ErrorCodes::RequestConnectionTimeout(), std::move(detail));
}
BackendException BackendException::RequestConnectionError(std::string detail) {
  return FromRow(ErrorCodes::RequestConnection(), std::move(detail));
}
BackendException BackendException::RequestError(std::string detail) {
  return FromRow(ErrorCodes::Request(), std::move(detail));
}

ModuleNotFoundException::ModuleNotFoundException(std::string detail)
    : BackendException(ErrorCodes::ModuleNotFound().Code, *ErrorCodes::ModuleNotFound().Msg, std::move(detail)) {}

}  // namespace backend_base

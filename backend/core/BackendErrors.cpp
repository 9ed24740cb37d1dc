/*
 * Provides shared instances of the client's own refusals and two readers for error text from the
 * server. ReadServerError takes the members it can use and does not throw on malformed JSON;
 * ReadBackendException insists on the right shape and throws.
 */
#include "backend/core/BackendErrors.h"

#include <utility>

#include "backend/core/JsonModel.h"

namespace backend {
namespace {

// The field table serves FromJson in the strict reader; the lenient one fills the same members by
// hand.
struct ErrorFields {
  std::optional<std::string> Code;
  std::optional<std::string> Msg;
  std::optional<std::string> Detail;
  static constexpr auto kFields = std::make_tuple(Field(&ErrorFields::Code, "code"), Field(&ErrorFields::Msg, "msg"),
                                                  Field(&ErrorFields::Detail, "detail"));
};

}  // namespace

const BackendException& BackendException::DisplayNameAlreadyChangedBefore() {
  static const BackendException instance(ErrorCodes::DisplayNameAlreadyChangedBefore());
  return instance;
}
const BackendException& BackendException::ClanSearchDidNotSatisfiedMinLength() {
  static const BackendException instance(ErrorCodes::ClanSearchDidNotSatisfiedMinLength());
  return instance;
}
const BackendException& BackendException::ClanSearchNameFilterConflict() {
  static const BackendException instance(ErrorCodes::ClanSearchNameFilterConflict());
  return instance;
}

std::optional<backend_base::BackendException> ReadServerError(const std::string& text) {
  const Json json = Json::parse(text, nullptr, false);
  // With parser exceptions off, text that is not JSON comes back as a discarded value.
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  ErrorFields fields;
  // Each member on its own, so one that does not read leaves the others.
  auto take = [&](const char* name, std::optional<std::string>& into) {
    // {"code":5,"msg":"x"} gives an empty code and the message "x", because the number is not text
    // and is skipped.
    auto it = json.find(name);
    if (it != json.end() && it->is_string()) into = it->get<std::string>();
  };
  take("code", fields.Code);
  take("msg", fields.Msg);
  take("detail", fields.Detail);
  return backend_base::BackendException(fields.Code.value_or(""), fields.Msg.value_or(""), fields.Detail);
}

std::optional<BackendException> ReadBackendException(const std::string& text) {
  // Parsed with exceptions on, so malformed text fails here, before the null check.
  const Json json = Json::parse(text);
  if (json.is_null()) return std::nullopt;
  if (!json.is_object())
    throw JsonReadError(std::string("An error reply should be an object, not ") + json.type_name());
  const ErrorFields fields = FromJson<ErrorFields>(json);
  return BackendException(fields.Code.value_or(""), fields.Msg.value_or(""), fields.Detail);
}

}  // namespace backend

#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "backend/core/BackendErrors.h"
#include "backend/core/JsonModel.h"

namespace backend {

// The envelope of every reply of the game server.
template <class T>
struct BaseRes {
  std::optional<std::string> RetCode;  // "0" on success, else the error code
  std::optional<std::string> Msg;
  T Data{};

  // Exactly the text "0"; "0.0" or " 0" is a failure.
  bool IsSuccess() const { return RetCode && *RetCode == "0"; }

  static constexpr auto kFields =
      std::make_tuple(Field(&BaseRes::RetCode, "ret_code"), Field(&BaseRes::Msg, "msg"), Field(&BaseRes::Data, "data"));
};

// A reply's "ret_code" and "msg" alone, so that its data is read in place,
// never copied.
struct ReplyEnvelope {
  std::optional<std::string> RetCode;
  std::optional<std::string> Msg;
  static constexpr auto kFields =
      std::make_tuple(Field(&ReplyEnvelope::RetCode, "ret_code"), Field(&ReplyEnvelope::Msg, "msg"));
};

// The data of a reply's text: the type's empty value when "data" is missing
// or null. A reply that is not a success, "ret_code" missing included,
// fails with the backend's own exception of its code and message.
template <class T>
T ReadReply(const std::string& text) {
  const Json json = Json::parse(text);
  if (!json.is_object()) throw JsonReadError(std::string("A reply should be an object, not ") + json.type_name());
  const ReplyEnvelope envelope = FromJson<ReplyEnvelope>(json);
  if (envelope.RetCode != "0") throw BackendException(envelope.RetCode.value_or(""), envelope.Msg.value_or(""));
  if constexpr (!std::is_void_v<T>) {
    const auto data = json.find("data");
    return data == json.end() || data->is_null() ? T{} : FromJson<T>(*data);
  }
}

}  // namespace backend

/*
 * Converts Json values to text and back, logging each Json exception and passing it on as a
 * backend error.
 */
#include "services/engagement/panel/JsonSerializationOption.h"

#include "framework/utils/Dbg.h"
#include "services/backend_base/BackendException.h"

namespace backend_http {

using backend_base::BackendException;

std::string JsonSerializationOption::SerializeObject(const Json& value) const {
  try {
    return value.dump();
  } catch (const Json::exception& e) {
    // The value itself may hold the text that does not write.
    Dbg::LogError(std::string("Serialization Failure: ") + value.type_name() + ". Error: " + e.what());
    throw BackendException::JsonSerializationError(e.what());
  }
}

Json JsonSerializationOption::Parse(const std::string& text) const {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    // The base class calls Parse outside its own try block, so this error is not caught and
    // wrapped a second time.
    throw DeserializationFailed(text, e.what());
  }
}

BackendException JsonSerializationOption::DeserializationFailed(const std::string& text,
                                                                const std::string& error) const {
  Dbg::LogError("DeSerialization Failure: " + text + ". Error: " + error);
  // Returned, not thrown, so that each caller's throw ends its own path.
  return BackendException::JsonDeSerializationError(error);
}

}  // namespace backend_http

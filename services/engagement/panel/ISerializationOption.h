#pragma once

#include <exception>
#include <string>

#include "framework/utils/Json.h"
#include "services/backend_base/BackendException.h"

namespace backend_http {

// How panel bodies are written and read. Replies are models with a static
// FromJson(const Json&).
class ISerializationOption {
 public:
  virtual ~ISerializationOption() = default;
  virtual std::string ContentType() const = 0;
  // Throws the backend's serialisation error (11000).
  virtual std::string SerializeObject(const Json& value) const = 0;
  // Throws the backend's deserialisation error (11500) with the reader's text.
  template <class T>
  T DeserializeObject(const std::string& text) const {
    const Json document = Parse(text);
    try {
      return T::FromJson(document);
    } catch (const std::exception& e) {
      // A member of the wrong type, or a reply that is not an object.
      throw DeserializationFailed(text, e.what());
    }
  }

 protected:
  virtual Json Parse(const std::string& text) const = 0;
  // Logs the failure and makes the deserialisation error.
  virtual backend_base::BackendException DeserializationFailed(const std::string& text,
                                                               const std::string& error) const = 0;
};

}  // namespace backend_http

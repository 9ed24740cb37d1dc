#pragma once

#include "services/engagement/panel/ISerializationOption.h"

namespace backend_http {

// JSON both ways; members by the models' JSON names, enumerations as numbers.
class JsonSerializationOption final : public ISerializationOption {
 public:
  std::string ContentType() const override { return "application/json"; }
  std::string SerializeObject(const Json& value) const override;

 protected:
  Json Parse(const std::string& text) const override;
  backend_base::BackendException DeserializationFailed(const std::string& text,
                                                       const std::string& error) const override;
};

}  // namespace backend_http

#pragma once

#include <string>
#include <utility>

#include "platform/gameserver/Client.h"

namespace backend {

// The session variables of the device login.
class LoginParams {
 public:
  explicit LoginParams(std::string countryCode) : CountryCode(std::move(countryCode)) {}

  const std::string& GetCountryCode() const { return CountryCode; }
  // Always the one entry, also when the code is empty.
  gs::Vars ToDictionary() const { return {{"country_code", CountryCode}}; }

 private:
  std::string CountryCode;
};

}  // namespace backend

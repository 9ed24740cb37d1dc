/*
 * Turns the parameters of a received invite link into a record and moves that record to and from
 * JSON. Building from parameters forgives gaps and marks the result as not valid, while reading
 * back from JSON accepts a complete record or throws.
 */
#include "services/engagement/invites/InviteDeepLinkData.h"

#include <stdexcept>

namespace {

// A missing key and an empty value both come back as an empty string, so the caller needs one test
// for either.
std::string Parameter(const std::map<std::string, std::string>& parameters, const char* key) {
  const auto found = parameters.find(key);
  return found == parameters.end() ? std::string() : found->second;
}

}  // namespace

// Members are initialized in declaration order, so the flag must stay declared after both ids it
// reads. IsValidated stays false here.
InviteDeepLinkData::InviteDeepLinkData(const std::map<std::string, std::string>& parameters)
    : ReferrerProviderId(Parameter(parameters, "deep_link_sub1")),
      ReferrerVelkId(Parameter(parameters, "deep_link_sub2")),
      IsDeepLinkDataValid(!ReferrerProviderId.empty() && !ReferrerVelkId.empty()) {}

Json InviteDeepLinkData::GetEventData() const {
  Json json = Json::object();
  json["referrer_provider_id"] = ReferrerProviderId;
  json["referrer_velk_id"] = ReferrerVelkId;
  json["is_deep_link_data_valid"] = IsDeepLinkDataValid;
  json["is_validated"] = IsValidated;
  return json;
}

InviteDeepLinkData InviteDeepLinkData::FromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("an invite link record is an object");
  const auto text = [&](const char* key) {
    if (!json.contains(key) || !json.at(key).is_string()) throw std::invalid_argument(std::string("no ") + key);
    return json.at(key).get<std::string>();
  };
  // A number or a string such as "true" is refused too; nothing is converted.
  const auto truth = [&](const char* key) {
    if (!json.contains(key) || !json.at(key).is_boolean()) throw std::invalid_argument(std::string("no ") + key);
    return json.at(key).get<bool>();
  };
  InviteDeepLinkData data;
  data.ReferrerProviderId = text("referrer_provider_id");
  data.ReferrerVelkId = text("referrer_velk_id");
  data.IsDeepLinkDataValid = truth("is_deep_link_data_valid");
  data.IsValidated = truth("is_validated");
  return data;
}

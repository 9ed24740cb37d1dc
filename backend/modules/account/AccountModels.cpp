/*
 * Builds the account records from JSON text or from the client's user record, and renders them as
 * debug text. A User made from a client record parses its metadata text on the way, so a failure
 * there fails the whole User. The text forms nest: Account calls User's, which calls the
 * metadata's, which calls the stats'.
 */
#include "backend/modules/account/AccountModels.h"

#include <stdexcept>

namespace backend::account {
namespace {

// An absent value and the literal text "null" print alike.
std::string Text(const std::optional<std::string>& value) { return value.value_or("null"); }

}  // namespace

UserMetadata::UserMetadata(const std::string& jsonText) {
  // Checked before parsing, so that empty text gives a JsonReadError with a clear message.
  if (jsonText.empty()) throw JsonReadError("User metadata needs a JSON object, not empty text");
  const Json json = Json::parse(jsonText);
  // Valid JSON of another kind stops here: "[]" is reported as "not array", and "null" as "not
  // null".
  if (!json.is_object()) throw JsonReadError(std::string("User metadata should be an object, not ") + json.type_name());
  *this = FromJson<UserMetadata>(json);
}

// Copies field by field, except that Metadata is constructed from the record's text and may throw.
User::User(const gs::ApiUser& r)
    : AppleId(r.AppleId),
      AvatarUrl(r.AvatarUrl),
      CreateTime(r.CreateTime),
      DisplayName(r.DisplayName),
      EdgeCount(r.EdgeCount),
      FacebookId(r.FacebookId),
      FacebookInstantGameId(r.FacebookInstantGameId),
      GamecenterId(r.GamecenterId),
      GoogleId(r.GoogleId),
      Id(r.Id),
      LangTag(r.LangTag),
      Location(r.Location),
      Metadata(r.Metadata),
      Online(r.Online),
      SteamId(r.SteamId),
      Timezone(r.Timezone),
      UpdateTime(r.UpdateTime),
      Username(r.Username) {}

// Leaves all checking of the text to ReadJson, unlike the metadata constructor.
UserSummary::UserSummary(const std::string& jsonText) { *this = ReadJson<UserSummary>(jsonText); }

std::string ToString(const UserStats& s) {
  return "Score: " + std::to_string(s.Score) + ", SubScore: " + std::to_string(s.SubScore) +
         ", CompletedOrderCount: " + std::to_string(s.CompletedOrderCount);
}

std::string ToString(const UserMetadata& m) {
  // Stats is dereferenced only when present.
  return "CountryCode: " + Text(m.CountryCode) + ", Stats: " + (m.Stats ? ToString(*m.Stats) : "null") +
         ", LastOnlineTime: " + m.LastOnlineTime.ToIsoString();
}

std::string ToString(const User& u) {
  // The metadata's text goes in without braces, so its labels run on among the user's own.
  return "AppleId: " + u.AppleId + ", AvatarUrl: " + u.AvatarUrl + ", CreateTime: " + u.CreateTime +
         ", DisplayName: " + u.DisplayName + ", EdgeCount: " + std::to_string(u.EdgeCount) +
         ", FacebookId: " + u.FacebookId + ", FacebookInstantGameId: " + u.FacebookInstantGameId +
         ", GamecenterId: " + u.GamecenterId + ", GoogleId: " + u.GoogleId + ", Id: " + u.Id +
         ", LangTag: " + u.LangTag + ", Location: " + u.Location + ", Metadata: " + ToString(u.Metadata) +
         ", Online: " + (u.Online ? "true" : "false") + ", SteamId: " + u.SteamId + ", Timezone: " + u.Timezone +
         ", UpdateTime: " + u.UpdateTime + ", Username: " + u.Username;
}

std::string ToString(const Account& a) {
  return "CustomId: " + Text(a.CustomId) + ", DisableTime: " + a.DisableTime + ", Email: " + Text(a.Email) +
         ", User: {" + ToString(a.User) + "}, VerifyTime: " + a.VerifyTime;
}

}  // namespace backend::account

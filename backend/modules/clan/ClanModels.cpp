/*
 * Turns the client's group records and JSON text into clan records, and clan records into debug
 * text. Nested JSON goes through ReadJson, whose errors pass straight out of the constructors. The
 * text forms nest: a clan's calls its metadata's, which calls its statistics'.
 */
#include "backend/modules/clan/ClanModels.h"

namespace backend::clan {
namespace {

std::string Plain(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

// DisableTime has no initialiser here, so a clan built from a group leaves it absent.
ClanData::ClanData(const gs::ApiGroup& g)
    : Id(g.Id),
      CreatorId(g.CreatorId),
      Name(g.Name),
      Description(g.Description),
      AvatarUrl(g.AvatarUrl),
      LangTag(g.LangTag),
      Open(g.Open),
      EdgeCount(g.EdgeCount),
      MaxCount(g.MaxCount),
      CreateTime(g.CreateTime),
      UpdateTime(g.UpdateTime) {
  if (!g.Metadata.empty()) Metadata = ReadJson<ClanMetadata>(g.Metadata);
}

// Replaces the whole object with the parsed one, so a field added to the struct needs no copy line
// here.
ClanSummary::ClanSummary(const std::string& jsonText) { *this = ReadJson<ClanSummary>(jsonText); }

Member::Member(const gs::ApiGroupUser& entry) : State(entry.State), User(entry.User) {}

std::string ToString(const ClanStats& s) {
  return "Score: " + std::to_string(s.Score) + ", SubScore: " + std::to_string(s.SubScore) +
         ", CompletedOrderCount: " + std::to_string(s.CompletedOrderCount);
}

std::string ToString(const ClanMetadata& m) {
  return "MinLevel: " + std::to_string(m.MinLevel) + ", CountryCode: " + Plain(m.CountryCode) +
         ", Stats: " + (m.Stats ? ToString(*m.Stats) : std::string());
}

std::string ToString(const ClanData& c) {
  // Metadata and its statistics can be absent separately, hence the two-step test for the score.
  // Metadata with level 5 and no statistics prints MinLevel 5 and Score 0.
  const int32_t minLevel = c.Metadata ? c.Metadata->MinLevel : 0;
  const int64_t score = c.Metadata && c.Metadata->Stats ? c.Metadata->Stats->Score : 0;
  return "Id: " + Plain(c.Id) + " Name:" + Plain(c.Name) + " Description: " + Plain(c.Description) +
         " Avatar: " + Plain(c.AvatarUrl) + " MinLevel: " + std::to_string(minLevel) +
         " Score: " + std::to_string(score) + " Metadata: " + (c.Metadata ? ToString(*c.Metadata) : std::string()) +
         " Open: " + (c.Open ? "True" : "False") + " MemberCount: " + std::to_string(c.EdgeCount) +
         "MaxMemberCount: " + std::to_string(c.MaxCount);
}

std::string ToString(const Member& m) {
  return "State: " + std::to_string(m.State) + "User: " + account::ToString(m.User);
}

}  // namespace backend::clan

/*
 * Turns the panel's JSON replies and the parameters of completion links into survey records, and
 * turns link records back into JSON for saving and for events. Reply reading is lenient: small
 * helpers look each member up by name and fall back to a default, and nested questions and options
 * are built through the same helpers. Link records have two sources, a link's parameters or the
 * saved map, and lose their proof before they are kept or reported.
 */
#include "services/engagement/surveys/SurveyModels.h"

#include <stdexcept>

namespace {

std::string Text(const Json& json, const char* name) {
  const auto found = json.find(name);
  return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A number written with a fraction part, such as 3.0, is not an integer to the JSON library and
// reads as 0, as does a numeric text.
template <class T>
T Number(const Json& json, const char* name) {
  const auto found = json.find(name);
  return found != json.end() && found->is_number_integer() ? found->get<T>() : T{};
}

bool Truth(const Json& json, const char* name) {
  const auto found = json.find(name);
  return found != json.end() && found->is_boolean() && found->get<bool>();
}

// Items that are not objects are skipped, so the result can be shorter than the JSON array; the
// others keep their order.
template <class T, class Read>
std::vector<T> Array(const Json& json, const char* name, Read read) {
  std::vector<T> out;
  const auto found = json.find(name);
  if (found == json.end() || !found->is_array()) return out;
  for (const Json& item : *found)
    if (item.is_object()) out.push_back(read(item));
  return out;
}

SurveyOption ReadOption(const Json& json) {
  SurveyOption o;
  o.Id = Text(json, "id");
  o.QuestionId = Text(json, "question_id");
  o.Text = Text(json, "text");
  o.Order = Number<int32_t>(json, "order");
  o.CreateTime = Text(json, "create_time");
  o.LastUpdateTime = Text(json, "last_update_time");
  return o;
}

SurveyQuestion ReadQuestion(const Json& json) {
  SurveyQuestion q;
  q.Id = Text(json, "id");
  q.SurveyId = Text(json, "survey_id");
  // The number is cast unchecked: a type of 9 stays 9 and matches no enumerator, so code that
  // switches on it needs a default branch.
  q.Type = static_cast<QuestionType>(Number<int>(json, "type"));
  q.Text = Text(json, "text");
  q.Order = Number<int32_t>(json, "order");
  q.IsRequired = Truth(json, "is_required");
  q.IsOtherOptionAllowed = Truth(json, "is_other_option_allowed");
  q.Options = Array<SurveyOption>(json, "options", ReadOption);
  q.CreateTime = Text(json, "create_time");
  q.LastUpdateTime = Text(json, "last_update_time");
  return q;
}

}  // namespace

Survey Survey::FromJson(const Json& json) {
  Survey s;
  if (!json.is_object()) return s;
  s.Id = Text(json, "id");
  s.AppId = Text(json, "app_id");
  s.Name = Text(json, "name");
  s.Key = Text(json, "key");
  s.VelkScriptStr = Text(json, "velk_script_str");
  s.StartText = Text(json, "start_text");
  s.EndText = Text(json, "end_text");
  s.Questions = Array<SurveyQuestion>(json, "questions", ReadQuestion);
  s.ParticipantCount = Number<int64_t>(json, "participant_count");
  s.Status = static_cast<SurveyStatus>(Number<int>(json, "status"));
  s.CreateTime = Text(json, "create_time");
  s.LastUpdateTime = Text(json, "last_update_time");
  return s;
}

ListSurveyRes ListSurveyRes::FromJson(const Json& json) {
  ListSurveyRes out;
  ReadBase(json, out);
  if (json.is_object()) out.Surveys = Array<Survey>(json, "surveys", Survey::FromJson);
  return out;
}

GetSurveyByKeyRes GetSurveyByKeyRes::FromJson(const Json& json) {
  GetSurveyByKeyRes out;
  ReadBase(json, out);
  // The contains test has to come first, because reading an absent key from a const JSON object is
  // not allowed.
  if (json.is_object() && json.contains("survey")) out.survey = Survey::FromJson(json["survey"]);
  return out;
}

ValidateSurveyCompletionRes ValidateSurveyCompletionRes::FromJson(const Json& json) {
  ValidateSurveyCompletionRes out;
  ReadBase(json, out);
  if (json.is_object()) out.IsValid = Truth(json, "is_valid");
  return out;
}

// Walks a table that pairs each parameter name with the member it fills. Only absence clears the
// flag: a parameter that is present but empty still counts as given.
SurveyDeepLinkData SurveyDeepLinkData::FromParameters(const std::map<std::string, std::string>& parameters) {
  SurveyDeepLinkData data;
  const std::pair<const char*, std::string SurveyDeepLinkData::*> fields[] = {
      {"deep_link_sub1", &SurveyDeepLinkData::BundleId}, {"deep_link_sub2", &SurveyDeepLinkData::SurveyId},
      {"deep_link_sub3", &SurveyDeepLinkData::UserId},   {"deep_link_sub4", &SurveyDeepLinkData::AppsflyerId},
      {"deep_link_sub5", &SurveyDeepLinkData::Token},    {"deep_link_sub6", &SurveyDeepLinkData::Signature}};
  for (const auto& [name, field] : fields) {
    const auto found = parameters.find(name);
    if (found == parameters.end())
      data.IsDeepLinkDataValid = false;
    else
      data.*field = found->second;
  }
  return data;
}

// Unlike the reply readers this throws on a non-object, which lets SurveyService::LoadMap reject
// the whole saved map.
SurveyDeepLinkData SurveyDeepLinkData::FromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("a survey record is not an object");
  SurveyDeepLinkData data;
  data.BundleId = Text(json, "bundle_id");
  data.SurveyId = Text(json, "survey_id");
  data.UserId = Text(json, "user_id");
  data.AppsflyerId = Text(json, "appsflyer_id");
  data.Token = Text(json, "token");
  data.Signature = Text(json, "signature");
  // An absent flag reads as false here, although a fresh record starts with true.
  data.IsDeepLinkDataValid = Truth(json, "is_deep_link_data_valid");
  data.IsValidated = Truth(json, "is_validated");
  return data;
}

// ToJson saves this same object, so these names must stay equal to those FromJson reads, or saved
// records lose their values.
Json SurveyDeepLinkData::GetEventData() const {
  Json out = Json::object();
  out["bundle_id"] = BundleId;
  out["survey_id"] = SurveyId;
  out["user_id"] = UserId;
  out["appsflyer_id"] = AppsflyerId;
  out["token"] = Token;
  out["signature"] = Signature;
  out["is_deep_link_data_valid"] = IsDeepLinkDataValid;
  out["is_validated"] = IsValidated;
  return out;
}

Json SurveyDeepLinkData::ToJson() const { return GetEventData(); }

Json SurveyDeepLinkData::GetPublicEventData() const {
  Json out = GetEventData();
  out.erase("token");
  out.erase("signature");
  return out;
}

// Starts from an empty record and copies three members, so a member added later is dropped here
// unless it is copied too.
SurveyDeepLinkData SurveyDeepLinkData::Settled() const {
  SurveyDeepLinkData kept;
  kept.SurveyId = SurveyId;
  kept.IsDeepLinkDataValid = IsDeepLinkDataValid;
  kept.IsValidated = IsValidated;
  return kept;
}

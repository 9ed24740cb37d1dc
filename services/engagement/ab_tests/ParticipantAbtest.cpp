/*
 * Converts the A/B-test records to and from JSON, renders them as one-line text, and keeps
 * participations in an insertion-ordered map. Reading is lenient about absence and strict about
 * shape: a missing or null member keeps its default, while a value of the wrong type throws.
 * Nested records are read by their own FromJson, so an error deep inside ends the whole read. The
 * JSON names in each ToJson and FromJson pair must stay the same, because stored participations
 * are written by one and read back by the other.
 */
#include "services/engagement/ab_tests/ParticipantAbtest.h"

#include <stdexcept>

namespace {

// The message names the type found, for example "expected an object, got array";
// CrmService::OnInit puts it in its warning.
void RequireObject(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument(std::string("expected an object, got ") + json.type_name());
}

// Leaves `out` untouched when the member is missing or null, so the default set by the record's
// own declaration survives.
template <class T>
void Read(const Json& json, const char* name, T& out) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  // Enums travel as their underlying number. There is no range check, so a number without a
  // matching enumerator is kept as it is.
  if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(found->template get<std::underlying_type_t<T>>());
  } else {
    out = found->template get<T>();
  }
}

// A missing or null member leaves the optional as it was, which for a freshly made record means
// empty.
template <class T>
void ReadOptional(const Json& json, const char* name, std::optional<T>& out) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  out = found->template get<T>();
}

// Takes free-form data without looking inside it, but insists on an object, so a list or a plain
// number here throws.
void ReadData(const Json& json, const char* name, Json& out) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  RequireObject(*found);
  out = *found;
}

template <class T>
void ReadList(const Json& json, const char* name, std::vector<T>& out) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  if (!found->is_array()) throw std::invalid_argument(std::string(name) + " is an array");
  // Appends to `out`, so callers pass a fresh list. One bad item throws and none of the list
  // reaches the caller.
  for (const Json& item : *found) out.push_back(T::FromJson(item));
}

// The counterpart of ReadOptional: an empty optional is written as null, which reads back as
// empty.
template <class T>
Json Optional(const std::optional<T>& value) {
  return value ? Json(*value) : Json();
}

// "Name: value, Name: value", members in declaration order.
class Members {
 public:
  template <class T>
  Members& Add(const char* name, const T& value) {
    if (!text_.empty()) text_ += ", ";
    text_ += name;
    text_ += ": ";
    if constexpr (std::is_same_v<T, std::string>) {
      text_ += value;
    } else if constexpr (std::is_same_v<T, bool>) {
      // Tested before the arithmetic case, because bool is an arithmetic type too and would
      // otherwise print as 1 or 0.
      text_ += value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
      // The cast lets enums and numbers share one path; a fraction is cut off, so 12.5 would show
      // as 12.
      text_ += std::to_string(static_cast<long long>(value));
    } else {
      text_ += value;
    }
    return *this;
  }
  std::string Done() const { return "{" + text_ + "}"; }

 private:
  std::string text_;
};

}  // namespace

const char* AbtestStatusName(AbtestStatus status) {
  switch (status) {
    case AbtestStatus::Created: return "Created";
    case AbtestStatus::Started: return "Started";
    case AbtestStatus::Paused: return "Paused";
    case AbtestStatus::Finished: return "Finished";
    case AbtestStatus::Released: return "Released";
  }
  // Reached by a status outside the enumerators, which Read can let in from JSON: a status of 99
  // is named "Created".
  return "Created";
}

Json Field::ToJson() const {
  return Json{{"id", Id},
              {"app_id", AppId},
              {"name", Name},
              {"key", Key},
              {"type", static_cast<int32_t>(Type)},
              {"create_time", CreateTime},
              {"last_update_time", LastUpdateTime}};
}

// Throws if the input is not an object; an empty object gives a Field with its defaults.
Field Field::FromJson(const Json& json) {
  RequireObject(json);
  Field f;
  Read(json, "id", f.Id);
  Read(json, "app_id", f.AppId);
  Read(json, "name", f.Name);
  Read(json, "key", f.Key);
  Read(json, "type", f.Type);
  Read(json, "create_time", f.CreateTime);
  Read(json, "last_update_time", f.LastUpdateTime);
  return f;
}

std::string Field::ToString() const {
  return Members()
      .Add("Id", Id)
      .Add("AppId", AppId)
      .Add("Name", Name)
      .Add("Key", Key)
      .Add("Type", Type)
      .Add("CreateTime", CreateTime)
      .Add("LastUpdateTime", LastUpdateTime)
      .Done();
}

// `Data` is embedded as JSON and not as text, so ReadData gets an object back.
Json Variant::ToJson() const {
  return Json{{"id", Id},
              {"app_id", AppId},
              {"abtest_id", AbtestId},
              {"name", Name},
              {"key", Key},
              {"percentage", Percentage},
              {"participant_count", ParticipantCount},
              {"data", Data},
              {"create_time", CreateTime},
              {"last_update_time", LastUpdateTime}};
}

Variant Variant::FromJson(const Json& json) {
  RequireObject(json);
  Variant v;
  Read(json, "id", v.Id);
  Read(json, "app_id", v.AppId);
  Read(json, "abtest_id", v.AbtestId);
  Read(json, "name", v.Name);
  Read(json, "key", v.Key);
  Read(json, "percentage", v.Percentage);
  Read(json, "participant_count", v.ParticipantCount);
  ReadData(json, "data", v.Data);
  Read(json, "create_time", v.CreateTime);
  Read(json, "last_update_time", v.LastUpdateTime);
  return v;
}

// `Data` is dumped to compact JSON text here, since Members only joins strings and numbers.
std::string Variant::ToString() const {
  return Members()
      .Add("Id", Id)
      .Add("AppId", AppId)
      .Add("AbtestId", AbtestId)
      .Add("Name", Name)
      .Add("Key", Key)
      .Add("Percentage", Percentage)
      .Add("ParticipantCount", ParticipantCount)
      .Add("Data", Data.dump())
      .Add("CreateTime", CreateTime)
      .Add("LastUpdateTime", LastUpdateTime)
      .Done();
}

Json Abtest::ToJson() const {
  // Starting from an explicit array makes a test without fields write [] and not null.
  Json fields = Json::array();
  for (const Field& f : Fields) fields.push_back(f.ToJson());
  Json variants = Json::array();
  for (const Variant& v : Variants) variants.push_back(v.ToJson());
  return Json{{"id", Id},
              {"app_id", AppId},
              {"name", Name},
              {"key", Key},
              {"test_percent", TestPercent},
              {"status", static_cast<int32_t>(Status)},
              {"expression", Expression},
              {"fields", fields},
              {"variants", variants},
              {"participant_count", ParticipantCount},
              {"data", Data},
              {"create_time", CreateTime},
              {"last_update_time", LastUpdateTime},
              {"last_start_time", Optional(LastStartTime)},
              {"last_pause_time", Optional(LastPauseTime)},
              {"last_end_time", Optional(LastEndTime)},
              {"last_release_time", Optional(LastReleaseTime)}};
}

// Fields and variants are rebuilt item by item, so one malformed variant makes the whole test
// unreadable.
Abtest Abtest::FromJson(const Json& json) {
  RequireObject(json);
  Abtest a;
  Read(json, "id", a.Id);
  Read(json, "app_id", a.AppId);
  Read(json, "name", a.Name);
  Read(json, "key", a.Key);
  Read(json, "test_percent", a.TestPercent);
  Read(json, "status", a.Status);
  Read(json, "expression", a.Expression);
  ReadList(json, "fields", a.Fields);
  ReadList(json, "variants", a.Variants);
  Read(json, "participant_count", a.ParticipantCount);
  ReadData(json, "data", a.Data);
  Read(json, "create_time", a.CreateTime);
  Read(json, "last_update_time", a.LastUpdateTime);
  ReadOptional(json, "last_start_time", a.LastStartTime);
  ReadOptional(json, "last_pause_time", a.LastPauseTime);
  ReadOptional(json, "last_end_time", a.LastEndTime);
  ReadOptional(json, "last_release_time", a.LastReleaseTime);
  return a;
}

// Shortens what would grow long: fields and variants appear as counts, the status by name, and a
// time that is not set as empty text.
std::string Abtest::ToString() const {
  return Members()
      .Add("Id", Id)
      .Add("AppId", AppId)
      .Add("Name", Name)
      .Add("Key", Key)
      .Add("TestPercent", TestPercent)
      .Add("Status", std::string(AbtestStatusName(Status)))
      .Add("Expression", Expression)
      .Add("Fields", std::to_string(Fields.size()))
      .Add("Variants", std::to_string(Variants.size()))
      .Add("ParticipantCount", ParticipantCount)
      .Add("Data", Data.dump())
      .Add("CreateTime", CreateTime)
      .Add("LastUpdateTime", LastUpdateTime)
      .Add("LastStartTime", LastStartTime.value_or(""))
      .Add("LastPauseTime", LastPauseTime.value_or(""))
      .Add("LastEndTime", LastEndTime.value_or(""))
      .Add("LastReleaseTime", LastReleaseTime.value_or(""))
      .Done();
}

const std::string& ParticipantAbtest::VariantKey() const {
  // A static empty string, because the method returns a reference and a temporary would be gone by
  // the time the caller used it.
  static const std::string none;
  return variant ? variant->Key : none;
}

// A participation without a variant writes null, which FromJson reads back as no variant.
Json ParticipantAbtest::ToJson() const {
  return Json{{"id", Id},
              {"app_id", AppId},
              {"abtest", abtest.ToJson()},
              {"variant", variant ? variant->ToJson() : Json()},
              {"user_id", UserId},
              {"register_time", RegisterTime},
              {"is_registered_now", IsRegisteredNow},
              {"participant_status", static_cast<int32_t>(Status)}};
}

ParticipantAbtest ParticipantAbtest::FromJson(const Json& json) {
  RequireObject(json);
  ParticipantAbtest p;
  Read(json, "id", p.Id);
  Read(json, "app_id", p.AppId);
  if (const auto a = json.find("abtest"); a != json.end() && !a->is_null()) p.abtest = Abtest::FromJson(*a);
  // Null and absent both mean no variant, but an empty object creates one with default values, and
  // VariantKey then returns that variant's key.
  if (const auto v = json.find("variant"); v != json.end() && !v->is_null()) p.variant = Variant::FromJson(*v);
  Read(json, "user_id", p.UserId);
  Read(json, "register_time", p.RegisterTime);
  Read(json, "is_registered_now", p.IsRegisteredNow);
  Read(json, "participant_status", p.Status);
  return p;
}

std::string ParticipantAbtest::ToString() const {
  return Members()
      .Add("Id", Id)
      .Add("AppId", AppId)
      .Add("Abtest", abtest.ToString())
      .Add("Variant", variant ? variant->ToString() : std::string())
      .Add("UserId", UserId)
      .Add("RegisterTime", RegisterTime)
      .Add("IsRegisteredNow", IsRegisteredNow)
      .Add("ParticipantStatus", Status)
      .Done();
}

// One unreadable participation throws and so fails the whole reply; no partial list is returned.
ListAbtestsByParticipantRes ListAbtestsByParticipantRes::FromJson(const Json& json) {
  ListAbtestsByParticipantRes res;
  ReadBase(json, res);
  ReadList(json, "participant_abtests", res.ParticipantAbtests);
  return res;
}

ListAbtestsRes ListAbtestsRes::FromJson(const Json& json) {
  ListAbtestsRes res;
  ReadBase(json, res);
  ReadList(json, "abtests", res.Abtests);
  return res;
}

// A linear search that compares keys in stored order; callers test the result against end().
ParticipationMap::const_iterator ParticipationMap::find(const std::string& key) const {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->first == key) return it;
  return entries_.end();
}

ParticipantAbtest* ParticipationMap::Find(const std::string& key) {
  for (Entry& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

// Replaces an existing participation in place, so its position, and with it its number in
// CrmService::PayloadText, stays the same. A new key goes to the end.
ParticipantAbtest& ParticipationMap::Put(const std::string& key, ParticipantAbtest value) {
  if (ParticipantAbtest* found = Find(key)) return *found = std::move(value);
  return entries_.emplace_back(key, std::move(value)).second;
}

Json ParticipationMap::ToJson() const {
  Json out = Json::object();
  for (const auto& [key, participation] : entries_) out[key] = participation.ToJson();
  return out;
}

// Fills a local map, so a throw leaves the caller's map unchanged. The order after a reload is the
// one in which the JSON object yields its keys.
ParticipationMap ParticipationMap::FromJson(const Json& json) {
  RequireObject(json);
  ParticipationMap map;
  for (auto it = json.begin(); it != json.end(); ++it) map.Put(it.key(), ParticipantAbtest::FromJson(it.value()));
  return map;
}

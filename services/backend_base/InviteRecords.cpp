#include "services/backend_base/InviteRecords.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace backend_base {

namespace {

Json DateJson(const std::optional<DateTime>& time) { return time ? Json(time->ToIsoString()) : Json(nullptr); }
std::string DateText(const std::optional<DateTime>& time) { return time ? FormatMilliseconds(*time) : std::string(); }

const Json& Member(const Json& json, const char* name) {
  if (!json.is_object() || !json.contains(name)) throw std::invalid_argument(std::string("no \"") + name + "\"");
  return json.at(name);
}

std::string TextOf(const Json& json, const char* name) {
  const Json& member = Member(json, name);
  if (!member.is_string()) throw std::invalid_argument(std::string("\"") + name + "\" is not text");
  return member.get<std::string>();
}

int64_t IntegerOf(const Json& json, const char* name) {
  const Json& member = Member(json, name);
  if (!member.is_number_integer()) throw std::invalid_argument(std::string("\"") + name + "\" is not a whole number");
  return member.get<int64_t>();
}

DateTime DateOf(const Json& json, const char* name) {
  const std::optional<DateTime> time = DateTime::ParseIso(TextOf(json, name));
  if (!time) throw std::invalid_argument(std::string("\"") + name + "\" is not a date");
  return *time;
}

std::optional<DateTime> OptionalDateOf(const Json& json, const char* name) {
  if (!json.is_object() || !json.contains(name) || json.at(name).is_null()) return std::nullopt;
  return DateOf(json, name);
}

std::string Optional(const std::optional<DateTime>& time) { return time ? time->ToIsoString() : std::string(); }

template <class Record>
Json ListJson(const std::string& cursor, const char* name, const std::vector<Record>& records) {
  Json list = Json::array();
  for (const Record& record : records) list.push_back(record.ToJson());
  Json json = Json::object();
  json["cursor"] = cursor;
  json[name] = list;
  return json;
}

// The last page's cursor is null: it reads as empty text.
std::string CursorOf(const Json& json) {
  if (json.is_object() && json.contains("cursor") && json.at("cursor").is_null()) return {};
  return TextOf(json, "cursor");
}

template <class Record>
std::vector<Record> ListOf(const Json& json, const char* name) {
  const Json& records = Member(json, name);
  if (!records.is_array()) throw std::invalid_argument(std::string("\"") + name + "\" is not a list");
  std::vector<Record> list;
  for (const Json& record : records) list.push_back(Record::FromJson(record));
  return list;
}

}  // namespace

std::string FormatMilliseconds(DateTime time) {
  const int64_t fraction =
      ((time.ticks % DateTime::kTicksPerSecond) + DateTime::kTicksPerSecond) % DateTime::kTicksPerSecond;
  std::string whole = DateTime{time.ticks - fraction}.ToIsoString();
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03lldZ", static_cast<long long>(fraction / 10'000));
  whole.pop_back();  // the "Z"
  return whole + millis;
}

InviteAcknowledgement::InviteAcknowledgement(std::string deviceId, std::string velkId, std::string userId,
                                             DateTime createTime)
    : InstalledDeviceId(std::move(deviceId)),
      InstalledVelkId(std::move(velkId)),
      InstalledUserId(std::move(userId)),
      CreateTime(createTime) {}

Json InviteAcknowledgement::ToJson() const {
  Json json = Json::object();
  json["installed_device_id"] = InstalledDeviceId;
  json["installed_velk_id"] = InstalledVelkId;
  json["installed_user_id"] = InstalledUserId;
  json["is_read"] = IsRead;
  json["create_time"] = CreateTime.ToIsoString();
  json["read_time"] = DateJson(ReadTime);
  return json;
}

InviteAcknowledgement InviteAcknowledgement::FromJson(const Json& json) {
  InviteAcknowledgement record;
  record.InstalledDeviceId = TextOf(json, "installed_device_id");
  record.InstalledVelkId = TextOf(json, "installed_velk_id");
  record.InstalledUserId = TextOf(json, "installed_user_id");
  const Json& read = Member(json, "is_read");
  if (!read.is_boolean()) throw std::invalid_argument("\"is_read\" is not a truth value");
  record.IsRead = read.get<bool>();
  record.CreateTime = DateOf(json, "create_time");
  record.ReadTime = OptionalDateOf(json, "read_time");
  return record;
}

Json InviteAcknowledgement::ToDictionary() const {
  Json json = Json::object();
  json["installed_device_id"] = InstalledDeviceId;
  json["installed_velk_id"] = InstalledVelkId;
  json["installed_user_id"] = InstalledUserId;
  json["is_read"] = IsRead;
  json["create_time"] = FormatMilliseconds(CreateTime);
  json["read_time"] = DateText(ReadTime);
  return json;
}

std::string InviteAcknowledgement::ToString() const {
  return "InstalledDeviceId: " + InstalledDeviceId + ", InstalledVelkId: " + InstalledVelkId +
         ", InstalledUserId: " + InstalledUserId + ", IsRead: " + (IsRead ? "True" : "False") +
         ", CreateTime: " + CreateTime.ToIsoString() + ", ReadTime: " + Optional(ReadTime);
}

InviteAcknowledgementCount::InviteAcknowledgementCount(int64_t totalCount, DateTime time)
    : TotalCount(totalCount), CreateTime(time), LastTotalCountUpdateTime(time) {}

Json InviteAcknowledgementCount::ToJson() const {
  Json json = Json::object();
  json["total_count"] = TotalCount;
  json["read_count"] = ReadCount;
  json["create_time"] = CreateTime.ToIsoString();
  json["last_update_time"] = DateJson(LastTotalCountUpdateTime);
  json["read_time"] = DateJson(LastReadCountUpdateTime);
  return json;
}

InviteAcknowledgementCount InviteAcknowledgementCount::FromJson(const Json& json) {
  InviteAcknowledgementCount record;
  record.TotalCount = IntegerOf(json, "total_count");
  record.ReadCount = IntegerOf(json, "read_count");
  record.CreateTime = DateOf(json, "create_time");
  record.LastTotalCountUpdateTime = OptionalDateOf(json, "last_update_time");
  record.LastReadCountUpdateTime = OptionalDateOf(json, "read_time");
  if (record.TotalCount < 0 || record.ReadCount < 0) throw std::invalid_argument("a count is negative");
  return record;
}

Json InviteAcknowledgementCount::ToDictionary() const {
  Json json = Json::object();
  json["total_count"] = TotalCount;
  json["read_count"] = ReadCount;
  json["create_time"] = FormatMilliseconds(CreateTime);
  json["last_update_time"] = DateText(LastTotalCountUpdateTime);
  json["read_time"] = DateText(LastReadCountUpdateTime);
  return json;
}

std::string InviteAcknowledgementCount::ToString() const {
  return "TotalCount: " + std::to_string(TotalCount) + ", ReadCount: " + std::to_string(ReadCount) +
         ", CreateTime: " + CreateTime.ToIsoString() +
         ", LastTotalCountUpdateTime: " + Optional(LastTotalCountUpdateTime) +
         ", LastReadCountUpdateTime: " + Optional(LastReadCountUpdateTime);
}

InviteClaim::InviteClaim(int64_t inviteCount, DateTime time, std::map<std::string, Json> claimData)
    : InviteAcknowledgementCount(inviteCount), ClaimData(std::move(claimData)), CreateTime(time) {}

Json InviteClaim::ToJson() const {
  Json data = Json::object();
  for (const auto& [key, value] : ClaimData) data[key] = value;
  Json json = Json::object();
  json["invite_acknowledgement_count"] = InviteAcknowledgementCount;
  json["claim_data"] = data;
  json["create_time"] = CreateTime.ToIsoString();
  return json;
}

InviteClaim InviteClaim::FromJson(const Json& json) {
  InviteClaim record;
  record.InviteAcknowledgementCount = IntegerOf(json, "invite_acknowledgement_count");
  if (json.is_object() && json.contains("claim_data") && !json.at("claim_data").is_null()) {
    const Json& data = json.at("claim_data");
    if (!data.is_object()) throw std::invalid_argument("\"claim_data\" is not a map");
    for (const auto& item : data.items()) {
      if (!item.value().is_object()) throw std::invalid_argument("a claim datum is not an object");
      record.ClaimData[item.key()] = item.value();
    }
  }
  record.CreateTime = DateOf(json, "create_time");
  return record;
}

std::string InviteClaim::ToString() const {
  Json data = Json::object();
  for (const auto& [key, value] : ClaimData) data[key] = value;
  return "InviteAcknowledgementCount: " + std::to_string(InviteAcknowledgementCount) + ", ClaimData: " + data.dump() +
         ", CreateTime: " + CreateTime.ToIsoString();
}

Json InviteAcknowledgementInfo::ToJson() const {
  Json json = Json::object();
  json["invite_acknowledgement"] = Acknowledgement.ToJson();
  json["invite_acknowledgement_count"] = Count.ToJson();
  return json;
}

InviteAcknowledgementInfo InviteAcknowledgementInfo::FromJson(const Json& json) {
  return {InviteAcknowledgement::FromJson(Member(json, "invite_acknowledgement")),
          InviteAcknowledgementCount::FromJson(Member(json, "invite_acknowledgement_count"))};
}

Json InviteAcknowledgementList::ToJson() const {
  return ListJson(Cursor, "invite_acknowledgements", InviteAcknowledgements);
}

InviteAcknowledgementList InviteAcknowledgementList::FromJson(const Json& json) {
  return {CursorOf(json), ListOf<InviteAcknowledgement>(json, "invite_acknowledgements")};
}

Json InviteClaimList::ToJson() const { return ListJson(Cursor, "invite_claims", InviteClaims); }

InviteClaimList InviteClaimList::FromJson(const Json& json) {
  return {CursorOf(json), ListOf<InviteClaim>(json, "invite_claims")};
}

}  // namespace backend_base

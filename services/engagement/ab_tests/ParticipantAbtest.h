#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Json.h"
#include "services/engagement/panel/BaseResponse.h"

// The panel server's A/B-test models, by their JSON names; enumerations
// travel as numbers, times as the panel's date-time texts. Absent members
// keep their defaults; a member of the wrong type fails the read.

enum class AbtestStatus : int32_t { Created = 0, Started = 1, Paused = 2, Finished = 3, Released = 4 };
enum class FieldType : int32_t { Boolean = 0, Number = 1, String = 2, Version = 3 };
enum class ParticipantStatus : int32_t { ConditionNotSatisfied = 0, NotJoined = 1, Joined = 2, MissingData = 3 };

// "Started" and the others, as the panel's filters name them.
const char* AbtestStatusName(AbtestStatus status);

struct Field {
  std::string Id;
  std::string AppId;
  std::string Name;
  std::string Key;
  FieldType Type = FieldType::Boolean;
  std::string CreateTime;
  std::string LastUpdateTime;

  Json ToJson() const;
  static Field FromJson(const Json& json);
  std::string ToString() const;
};

struct Variant {
  std::string Id;
  std::string AppId;
  std::string AbtestId;
  std::string Name;
  std::string Key;
  int32_t Percentage = 0;
  int64_t ParticipantCount = 0;
  Json Data = Json::object();  // may hold "variant-key", a text
  std::string CreateTime;
  std::string LastUpdateTime;

  Json ToJson() const;
  static Variant FromJson(const Json& json);
  std::string ToString() const;
};

struct Abtest {
  std::string Id;
  std::string AppId;
  std::string Name;
  std::string Key;  // the test key the game asks with
  int32_t TestPercent = 0;
  AbtestStatus Status = AbtestStatus::Created;
  std::string Expression;
  std::vector<Field> Fields;
  std::vector<Variant> Variants;
  int64_t ParticipantCount = 0;
  Json Data = Json::object();  // may hold "data-test", a truth value
  std::string CreateTime;
  std::string LastUpdateTime;
  std::optional<std::string> LastStartTime;
  std::optional<std::string> LastPauseTime;
  std::optional<std::string> LastEndTime;
  std::optional<std::string> LastReleaseTime;

  Json ToJson() const;
  static Abtest FromJson(const Json& json);
  std::string ToString() const;
};

// One player's place in one test; no variant when held out.
struct ParticipantAbtest {
  std::string Id;
  std::string AppId;
  Abtest abtest;
  std::optional<Variant> variant;
  std::string UserId;
  std::string RegisterTime;
  bool IsRegisteredNow = false;
  ParticipantStatus Status = ParticipantStatus::ConditionNotSatisfied;

  // The variant's key, empty when there is none.
  const std::string& VariantKey() const;
  Json ToJson() const;
  static ParticipantAbtest FromJson(const Json& json);
  std::string ToString() const;
};

struct ListAbtestsByParticipantRes : backend_http::BaseResponse {
  std::vector<ParticipantAbtest> ParticipantAbtests;
  static ListAbtestsByParticipantRes FromJson(const Json& json);
};

struct ListAbtestsRes : backend_http::BaseResponse {
  std::vector<Abtest> Abtests;
  static ListAbtestsRes FromJson(const Json& json);
};

// Test key to participation, in the order they were stored.
class ParticipationMap {
 public:
  using Entry = std::pair<std::string, ParticipantAbtest>;
  using const_iterator = std::vector<Entry>::const_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator find(const std::string& key) const;
  bool contains(const std::string& key) const { return find(key) != end(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // Adds at the end, or replaces in place.
  ParticipantAbtest& Put(const std::string& key, ParticipantAbtest value);
  ParticipantAbtest* Find(const std::string& key);
  void clear() { entries_.clear(); }

  // The stored form: an object of test key to participation.
  Json ToJson() const;
  static ParticipationMap FromJson(const Json& json);

 private:
  std::vector<Entry> entries_;
};

/*
 * Defines one small record per account operation that takes arguments, each with a kFields table
 * giving the JSON keys. AccountModule fills a record and hands it over with the matching RpcId.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"

// The account operations' requests, every member written in this order.
namespace backend::account {

// Gives the same JSON shape as the device request below, so only the RpcId tells the server which
// kind of id it holds.
struct GetAccountByUserIdReq {
  std::string UserId;
  static constexpr auto kFields = std::make_tuple(Field(&GetAccountByUserIdReq::UserId, "user_id"));
};

// The device id travels under "user_id"; the server finds the user through
// the device credential.
struct GetAccountByDeviceIdReq {
  std::string DeviceId;
  static constexpr auto kFields = std::make_tuple(Field(&GetAccountByDeviceIdReq::DeviceId, "user_id"));
};

struct ListAccountsReq {
  // Absent means a listing without a name, which is also how AccountModule sends names that are
  // too short.
  std::optional<std::string> DisplayName;
  // The module's default of 100 is set in its method signature, not here.
  int32_t Limit = 0;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListAccountsReq::DisplayName, "display_name"), Field(&ListAccountsReq::Limit, "limit"),
                      Field(&ListAccountsReq::Cursor, "cursor"));
};

struct ListAccountsByScoreReq {
  int64_t MinScore = 0;
  int64_t MaxScore = 0;
  int32_t Limit = 0;
  // Absent for the first page, then the Cursor of the previous AccountList.
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(
      Field(&ListAccountsByScoreReq::MinScore, "min_score"), Field(&ListAccountsByScoreReq::MaxScore, "max_score"),
      Field(&ListAccountsByScoreReq::Limit, "limit"), Field(&ListAccountsByScoreReq::Cursor, "cursor"));
};

struct SendAppDataReq {
  // Values may be JSON of different kinds under one map.
  std::map<std::string, Json> AppData;
  static constexpr auto kFields = std::make_tuple(Field(&SendAppDataReq::AppData, "app_data"));
};

struct UpdateAccountCountryCodeReq {
  std::string CountryCode;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateAccountCountryCodeReq::CountryCode, "country_code"));
};

struct UpdateAccountLastOnlineTimeReq {
  DateTime LastOnlineTime{};
  static constexpr auto kFields =
      std::make_tuple(Field(&UpdateAccountLastOnlineTimeReq::LastOnlineTime, "last_online_time"));
};

}  // namespace backend::account

#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "backend/core/JsonModel.h"

namespace backend {

struct GetUsersNotificationsReq {
  GetUsersNotificationsReq() = default;
  explicit GetUsersNotificationsReq(std::map<std::string, Json> requirements) : Requirements(std::move(requirements)) {}

  std::map<std::string, Json> Requirements;

  static constexpr auto kFields = std::make_tuple(Field(&GetUsersNotificationsReq::Requirements, "requirements"));
};

}  // namespace backend

#pragma once

#include <string>

#include "framework/utils/Json.h"

namespace backend_http {

// What every panel reply carries: "ret_code" ("0" on success) and "msg".
struct BaseResponse {
  std::string retCode;
  std::string msg;

  // Members that are absent keep their defaults; an absent "ret_code" is
  // therefore not "0".
  static void ReadBase(const Json& json, BaseResponse& out);
  static BaseResponse FromJson(const Json& json) {
    BaseResponse out;
    ReadBase(json, out);
    return out;
  }
};

}  // namespace backend_http

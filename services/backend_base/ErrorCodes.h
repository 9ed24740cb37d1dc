#pragma once

#include <optional>
#include <string>

namespace backend_base {

// One row of the backend's error table: the code as text (codes are
// compared as text, "14000") and its message, where it has one.
struct ErrorCode {
  std::string Code;
  std::optional<std::string> Msg;
};

// The error table shared by the panel client and the game-server client.
// 10000 to 15000 come from servers in "ret_code"; 50000 to 50003 are made on
// the client. Each call returns a fresh record.
struct ErrorCodes {
  static ErrorCode InternalServer() { return {"10000", std::nullopt}; }
  static ErrorCode NakamaServer() { return {"10001", std::nullopt}; }
  static ErrorCode CursorEncode() { return {"10002", std::nullopt}; }
  static ErrorCode JsonSerialization() { return {"11000", std::nullopt}; }
  static ErrorCode JsonDeserialization() { return {"11500", std::nullopt}; }
  static ErrorCode Validation() { return {"12000", std::nullopt}; }
  static ErrorCode CursorDecode() { return {"12001", std::nullopt}; }
  static ErrorCode VersionCheckFailed() { return {"12002", std::nullopt}; }
  static ErrorCode Expired() { return {"12003", std::nullopt}; }
  static ErrorCode VersionParse() { return {"12004", std::nullopt}; }
  static ErrorCode VersionMismatch() { return {"12005", std::nullopt}; }
  static ErrorCode AlreadyExists() { return {"13000", std::nullopt}; }
  static ErrorCode Permission() { return {"13500", std::nullopt}; }
  static ErrorCode MaxLimitReached() { return {"13501", std::nullopt}; }
  static ErrorCode NotFound() { return {"14000", std::nullopt}; }
  static ErrorCode ClanNotFound() { return {"14001", std::nullopt}; }
  static ErrorCode Database() { return {"15000", std::nullopt}; }
  static ErrorCode ModuleNotFound() { return {"50000", "Module Not Found!"}; }
  static ErrorCode RequestConnection() { return {"50001", "Couldn't send request."}; }
  static ErrorCode Request() { return {"50002", "Couldn't send request."}; }
  static ErrorCode RequestConnectionTimeout() { return {"50003", "Couldn't send request. Timeout."}; }
};

}  // namespace backend_base

/*
 * Declares the client's side of the game server's vouchers: the JSON models and the module that
 * sends requests and hands back results. Each model carries a kFields tuple that pairs member
 * pointers with JSON keys, so the tuple and not the member names decides the wire format. Creating
 * and claiming report a single Voucher on success and a reason with a text on failure. Listing
 * reports a VoucherList, whose cursor has the same type as the one ListVouchers accepts, so it can
 * be passed on to ask for the next page.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"

namespace backend::voucher {

// The numbers are written out, so reordering the names cannot change them.
enum class VoucherType : int32_t { AllUsers = 0, UserSpecified = 1 };
enum class VoucherCreateFailReason : int32_t { Unknown = 0, AlreadyExists = 1 };
enum class VoucherClaimFailReason : int32_t {
  Unknown = 0,
  NotFound = 1,
  Expired = 2,
  VersionMismatch = 3,
  Claimed = 4
};

struct Voucher {
  std::string Code;
  std::string MinVersion;
  VoucherType Type = VoucherType::AllUsers;
  std::string Content;  // as the server keeps it
  DateTime CreateTime{};
  // Empty until the voucher is claimed, and the only state that IsClaimed reads.
  std::optional<DateTime> ClaimTime;
  DateTime ExpireTime{};

  // Expiry plays no part: an unclaimed voucher past its ExpireTime still gives false.
  bool IsClaimed() const { return ClaimTime.has_value(); }
  std::string ToString() const;

  // Must stay below the members it names, because a static member's initializer sees only what is
  // declared above it. A new member stays out of the tuple until it is added here.
  static constexpr auto kFields = std::make_tuple(
      Field(&Voucher::Code, "code"), Field(&Voucher::MinVersion, "min_version"), Field(&Voucher::Type, "type"),
      Field(&Voucher::Content, "content"), Field(&Voucher::CreateTime, "create_time"),
      Field(&Voucher::ClaimTime, "claim_time"), Field(&Voucher::ExpireTime, "expire_time"));
};

struct VoucherList {
  std::vector<Voucher> Vouchers;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&VoucherList::Vouchers, "vouchers"), Field(&VoucherList::Cursor, "cursor"));
};

struct CreateVoucherReq {
  std::optional<std::string> UserId;  // none: for all users
  std::string Code;
  std::string MinVersion;
  std::string Content;
  DateTime ExpireTime{};
  static constexpr auto kFields =
      std::make_tuple(Field(&CreateVoucherReq::UserId, "user_id"), Field(&CreateVoucherReq::Code, "code"),
                      Field(&CreateVoucherReq::MinVersion, "min_version"), Field(&CreateVoucherReq::Content, "content"),
                      Field(&CreateVoucherReq::ExpireTime, "expire_time"));
};

struct ListVouchersReq {
  VoucherType Type = VoucherType::AllUsers;
  // A request built by hand starts at 0; the default of 100 belongs to ListVouchers.
  int32_t Limit = 0;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListVouchersReq::Type, "type"), Field(&ListVouchersReq::Limit, "limit"),
                      Field(&ListVouchersReq::Cursor, "cursor"));
};

// Always the running application's version: the caller cannot set it.
struct ClaimVoucherReq {
  std::string VoucherCode;
  std::string AppVersion;
  // Takes the code alone, which leaves no argument for a version. Declaring it also removes the
  // default constructor, so a request cannot be made without a code.
  explicit ClaimVoucherReq(std::string voucherCode);
  static constexpr auto kFields = std::make_tuple(Field(&ClaimVoucherReq::VoucherCode, "voucher_code"),
                                                  Field(&ClaimVoucherReq::AppVersion, "app_version"));
};

// Voucher codes on the game server. Each operation reports only through its
// callback, run on the main thread at the dispatcher's next update; its task
// completes normally once that is queued. A server refusal becomes a reason
// and a text.
class VoucherModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "voucher";
  std::string GetModuleId() override { return ModuleId; }

  using OnVoucher = std::function<void(Voucher)>;
  using OnCreateFailure = std::function<void(VoucherCreateFailReason, std::string)>;
  using OnClaimFailure = std::function<void(VoucherClaimFailReason, std::string)>;

  // The user id sits after the expiry and before the callbacks, so a caller who wants a voucher
  // for all users but also a callback must pass std::nullopt for it.
  async::Task<void> CreateVoucher(std::string code, std::string minVersion, std::string content, DateTime expireTime,
                                  std::optional<std::string> userId = std::nullopt, OnVoucher handleOnSuccess = {},
                                  OnCreateFailure handleOnFailure = {}, bool isSilent = true);
  // Unlike the other two operations, a failed listing passes neither a reason nor a text to its
  // callback.
  async::Task<void> ListVouchers(VoucherType type, std::function<void(VoucherList)> handleOnSuccess = {},
                                 std::function<void()> handleOnFailure = {}, int32_t limit = 100,
                                 std::optional<std::string> cursor = std::nullopt, bool isSilent = true);
  async::Task<void> ClaimVoucher(std::string voucherCode, OnVoucher handleOnSuccess = {},
                                 OnClaimFailure handleOnFailure = {}, bool isSilent = true);
};

}  // namespace backend::voucher

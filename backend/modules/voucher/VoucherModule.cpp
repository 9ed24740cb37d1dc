/*
 * Creates, lists and claims vouchers over RPC and reports each outcome through a callback queued
 * on the thread dispatcher. Each operation fetches the dispatcher first, awaits the reply inside a
 * try block, and queues exactly one of its two callbacks afterwards. Create and claim keep the
 * caught exception and turn it into a reason and a text; listing drops it, as its failure callback
 * takes no arguments.
 */
#include "backend/modules/voucher/VoucherModule.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/services/ThreadDispatcherService.h"
#include "platform/engine/Engine.h"

namespace backend::voucher {
namespace {

// Any value other than UserSpecified comes out as "AllUsers", so a new voucher type would need its
// own case here.
const char* Name(VoucherType type) { return type == VoucherType::UserSpecified ? "UserSpecified" : "AllUsers"; }

// A reason and its text from a failure: the exception's detail for a known
// code, else its whole text form.
template <class Reason>
std::pair<Reason, std::string> Classify(const std::exception_ptr& error,
                                        const std::vector<std::pair<const char*, Reason>>& known) {
  // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null;
  // callers ensure this by coming here only when no result was stored, which means their catch
  // block ran.
  try {
    std::rethrow_exception(error);
  } catch (const backend_base::BackendException& e) {
    // The first matching code wins. A known code without a detail gives an empty text, not the
    // exception's what().
    for (const auto& [code, reason] : known)
      if (e.Code() == code) return {reason, e.Detail().value_or("")};
    return {Reason::Unknown, e.what()};
  } catch (const std::exception& e) {
    return {Reason::Unknown, e.what()};
  } catch (...) {
    return {Reason::Unknown, "unknown error"};
  }
}

ThreadDispatcherService& Dispatcher(ThreadDispatcherService* dispatcher) {
  // Callers do this before their try block, so a missing dispatcher throws out of the operation's
  // body: no request is sent and no callback is queued.
  if (!dispatcher) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  return *dispatcher;
}

}  // namespace

// The application version is read from the running engine when the request is built, so callers
// supply only the code.
ClaimVoucherReq::ClaimVoucherReq(std::string voucherCode)
    : VoucherCode(std::move(voucherCode)), AppVersion(engine::Engine::Current().application().version) {}

// A voucher not yet claimed prints nothing after "ClaimTime: ", but the label stays.
std::string Voucher::ToString() const {
  return "Code: " + Code + ", MinVersion: " + MinVersion + ", " + "Type: " + Name(Type) + ", " + "Content: " + Content +
         ", " + "CreateTime: " + CreateTime.ToIsoString() + ", " +
         "ClaimTime: " + (ClaimTime ? ClaimTime->ToIsoString() : "") + ", " + "ExpireTime: " + ExpireTime.ToIsoString();
}

async::Task<void> VoucherModule::CreateVoucher(std::string code, std::string minVersion, std::string content,
                                               DateTime expireTime, std::optional<std::string> userId,
                                               OnVoucher handleOnSuccess, OnCreateFailure handleOnFailure,
                                               bool isSilent) {
  ThreadDispatcherService& dispatcher = Dispatcher(GetThreadDispatcher());
  // The user id goes first here though it is a later parameter. The request is a local of the
  // coroutine, so it stays alive while the call is awaited.
  const CreateVoucherReq req{std::move(userId), std::move(code), std::move(minVersion), std::move(content), expireTime};
  std::optional<Voucher> made;
  std::exception_ptr error;
  try {
    made = co_await SendRpc<Voucher>(RpcId::CreateVoucher(), req, isSilent);
  } catch (...) {
    error = std::current_exception();
  }
  if (made) {
    // The callback and voucher are moved into the queued function because this coroutine may have
    // ended by the time it runs.
    dispatcher.Enqueue([callback = std::move(handleOnSuccess), voucher = std::move(*made)] {
      if (callback) callback(voucher);
    });
    co_return;
  }
  // Code 13000 gives AlreadyExists with the exception's detail; any other code, say 14000, gives
  // Unknown with what().
  auto [reason, text] = Classify<VoucherCreateFailReason>(error, {{"13000", VoucherCreateFailReason::AlreadyExists}});
  dispatcher.Enqueue([callback = std::move(handleOnFailure), reason, text = std::move(text)] {
    if (callback) callback(reason, text);
  });
}

async::Task<void> VoucherModule::ListVouchers(VoucherType type, std::function<void(VoucherList)> handleOnSuccess,
                                              std::function<void()> handleOnFailure, int32_t limit,
                                              std::optional<std::string> cursor, bool isSilent) {
  ThreadDispatcherService& dispatcher = Dispatcher(GetThreadDispatcher());
  const ListVouchersReq req{type, limit, std::move(cursor)};
  std::optional<VoucherList> list;
  try {
    list = co_await SendRpc<VoucherList>(RpcId::ListVouchers(), req, isSilent);
  } catch (...) {
    // The optional is the only sign of success, so it must be empty after a failure. A reply
    // listing no vouchers still fills it and counts as success.
    list.reset();
  }
  if (list)
    dispatcher.Enqueue([callback = std::move(handleOnSuccess), list = std::move(*list)] {
      if (callback) callback(list);
    });
  else
    dispatcher.Enqueue([callback = std::move(handleOnFailure)] {
      if (callback) callback();
    });
}

async::Task<void> VoucherModule::ClaimVoucher(std::string voucherCode, OnVoucher handleOnSuccess,
                                              OnClaimFailure handleOnFailure, bool isSilent) {
  ThreadDispatcherService& dispatcher = Dispatcher(GetThreadDispatcher());
  const ClaimVoucherReq req(std::move(voucherCode));
  std::optional<Voucher> claimed;
  std::exception_ptr error;
  try {
    claimed = co_await SendRpc<Voucher>(RpcId::ClaimVoucher(), req, isSilent);
  } catch (...) {
    error = std::current_exception();
  }
  if (claimed) {
    dispatcher.Enqueue([callback = std::move(handleOnSuccess), voucher = std::move(*claimed)] {
      if (callback) callback(voucher);
    });
    co_return;
  }
  // Codes have a meaning per operation: 13000 is Claimed here but AlreadyExists when creating.
  // Listing 12004 as Unknown still matters, since a listed code passes on the detail while an
  // unlisted one passes on what().
  auto [reason, text] = Classify<VoucherClaimFailReason>(error, {{"14000", VoucherClaimFailReason::NotFound},
                                                                 {"13000", VoucherClaimFailReason::Claimed},
                                                                 {"12003", VoucherClaimFailReason::Expired},
                                                                 {"12004", VoucherClaimFailReason::Unknown},
                                                                 {"12005", VoucherClaimFailReason::VersionMismatch}});
  dispatcher.Enqueue([callback = std::move(handleOnFailure), reason, text = std::move(text)] {
    if (callback) callback(reason, text);
  });
}

}  // namespace backend::voucher

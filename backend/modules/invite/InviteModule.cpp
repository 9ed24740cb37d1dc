#include "backend/modules/invite/InviteModule.h"

#include <stdexcept>
#include <utility>

#include "framework/services/ThreadDispatcherService.h"

namespace backend::invite {
namespace {

// Reset replies carry nothing the caller needs.
struct Nothing {};

std::function<void(const Failure&)> Ignoring(std::function<void()> callback) {
  return [callback = std::move(callback)](const Failure&) {
    if (callback) callback();
  };
}

}  // namespace

async::Task<void> InviteModule::CreateInviteAcknowledgement(std::string referencedUserId, std::string installedDeviceId,
                                                            std::string installedVelkId, bool isSilent) {
  ThreadDispatcherService* dispatcher = GetThreadDispatcher();
  if (!dispatcher) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  const CreateInviteAcknowledgementReq req{std::move(referencedUserId), std::move(installedDeviceId),
                                           std::move(installedVelkId)};
  std::optional<InviteAcknowledgementInfo> info;
  std::exception_ptr error;
  try {
    info = InviteAcknowledgementInfo::FromJson(
        co_await SendRpc<Json>(RpcId::CreateInviteAcknowledgement(), req, isSilent));
  } catch (...) {
    error = std::current_exception();
  }
  if (info) {
    dispatcher->Enqueue([this, info = std::move(*info)] {
      if (OnInviteAcknowledgementCreated.HasSubscribers()) OnInviteAcknowledgementCreated.Raise(info);
    });
    Dbg::LogAsync("Created InviteAcknowledgement Successfully");
    co_return;
  }
  const Failure failure = DescribeFailure(error);
  const auto reason = failure.HasCode(ErrorCodes::AlreadyExists())
                          ? CreateInviteAcknowledgementFailReason::AlreadyReferenced
                          : CreateInviteAcknowledgementFailReason::Unknown;
  dispatcher->Enqueue([this, reason, text = failure.Text] {
    if (OnInviteAcknowledgementCreateFailed.HasSubscribers()) OnInviteAcknowledgementCreateFailed.Raise(reason, text);
  });
}

async::Task<void> InviteModule::ReadInviteAcknowledgement(std::string installedDeviceId, bool isSilent) {
  ThreadDispatcherService* dispatcher = GetThreadDispatcher();
  if (!dispatcher) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  const ReadInviteAcknowledgementReq req{std::move(installedDeviceId)};
  std::optional<InviteAcknowledgementInfo> info;
  try {
    info =
        InviteAcknowledgementInfo::FromJson(co_await SendRpc<Json>(RpcId::ReadInviteAcknowledgement(), req, isSilent));
  } catch (...) {
    info.reset();
  }
  if (info) {
    dispatcher->Enqueue([this, info = std::move(*info)] {
      if (OnInviteAcknowledgementRead.HasSubscribers()) OnInviteAcknowledgementRead.Raise(info);
    });
    Dbg::LogAsync("Read InviteAcknowledgement Successfully");
    co_return;
  }
  dispatcher->Enqueue([this] {
    if (OnInviteAcknowledgementReadFailed.HasSubscribers()) OnInviteAcknowledgementReadFailed.Raise();
  });
}

async::Task<void> InviteModule::CreateInviteClaim(int64_t totalInviteAcknowledgementCount,
                                                  std::function<void(InviteClaim)> handleOnSuccess,
                                                  std::function<void(CreateInviteClaimFailReason)> handleOnFailure,
                                                  std::optional<std::map<std::string, Json>> claimData, bool isSilent) {
  CreateInviteClaimReq req{totalInviteAcknowledgementCount, claimData.value_or(std::map<std::string, Json>{})};
  return CallBackDirectly<InviteClaim>(
      [this, req = std::move(req), isSilent] { return SendRpc<Json>(RpcId::CreateInviteClaim(), req, isSilent); },
      InviteClaim::FromJson, "Created InviteClaim Successfully", std::move(handleOnSuccess),
      [callback = std::move(handleOnFailure)](const Failure& failure) {
        if (callback)
          callback(failure.HasCode(ErrorCodes::AlreadyExists()) ? CreateInviteClaimFailReason::AlreadyReferenced
                                                                : CreateInviteClaimFailReason::Unknown);
      });
}

async::Task<void> InviteModule::GetInviteAcknowledgementCount(
    std::function<void(InviteAcknowledgementCount)> handleOnSuccess, Failed handleOnFailure, bool isSilent) {
  return CallBackDirectly<InviteAcknowledgementCount>(
      [this, isSilent] { return SendRpc<Json>(RpcId::GetInviteAcknowledgementCount(), isSilent); },
      InviteAcknowledgementCount::FromJson, "Got InviteAcknowledgementCount Successfully", std::move(handleOnSuccess),
      Ignoring(std::move(handleOnFailure)));
}

async::Task<void> InviteModule::GetLastInviteClaim(std::function<void(InviteClaim)> handleOnSuccess,
                                                   std::function<void(GetLastInviteClaimFailReason)> handleOnFailure,
                                                   bool isSilent) {
  return CallBackDirectly<InviteClaim>(
      [this, isSilent] { return SendRpc<Json>(RpcId::GetLastInviteClaim(), isSilent); }, InviteClaim::FromJson,
      "Got LastInviteClaim Successfully", std::move(handleOnSuccess),
      [callback = std::move(handleOnFailure)](const Failure& failure) {
        if (callback)
          callback(failure.HasCode(ErrorCodes::NotFound()) ? GetLastInviteClaimFailReason::NotFound
                                                           : GetLastInviteClaimFailReason::Unknown);
      });
}

async::Task<void> InviteModule::ListInviteAcknowledgements(
    std::function<void(InviteAcknowledgementList)> handleOnSuccess, Failed handleOnFailure, int32_t limit,
    std::optional<std::string> cursor, bool isSilent) {
  ListInviteAcknowledgementsReq req{limit, std::move(cursor)};
  return CallBackDirectly<InviteAcknowledgementList>(
      [this, req = std::move(req), isSilent] {
        return SendRpc<Json>(RpcId::ListInviteAcknowledgements(), req, isSilent);
      },
      InviteAcknowledgementList::FromJson, "Listed InviteAcknowledgement Successfully", std::move(handleOnSuccess),
      Ignoring(std::move(handleOnFailure)));
}

async::Task<void> InviteModule::ListInviteClaims(std::function<void(InviteClaimList)> handleOnSuccess,
                                                 Failed handleOnFailure, int32_t limit,
                                                 std::optional<std::string> cursor, bool isSilent) {
  ListInviteClaimsReq req{limit, std::move(cursor)};
  return CallBackDirectly<InviteClaimList>(
      [this, req = std::move(req), isSilent] { return SendRpc<Json>(RpcId::ListInviteClaims(), req, isSilent); },
      InviteClaimList::FromJson, "Listed InviteClaim Successfully", std::move(handleOnSuccess),
      Ignoring(std::move(handleOnFailure)));
}

async::Task<void> InviteModule::ResetInviteClaims(Done handleOnSuccess, Failed handleOnFailure, bool isSilent) {
  return CallBackDirectly<Nothing>([this, isSilent] { return SendRpc<Json>(RpcId::ResetInviteClaims(), isSilent); },
                                   [](const Json&) { return Nothing{}; }, "InviteClaims Reset Successfully",
                                   [callback = std::move(handleOnSuccess)](Nothing) {
                                     if (callback) callback();
                                   },
                                   Ignoring(std::move(handleOnFailure)));
}

async::Task<void> InviteModule::ResetInviteAcknowledgements(Done handleOnSuccess, Failed handleOnFailure,
                                                            bool isSilent) {
  return CallBackDirectly<Nothing>(
      [this, isSilent] { return SendRpc<Json>(RpcId::ResetInviteAcknowledgements(), isSilent); },
      [](const Json&) { return Nothing{}; }, "InviteAcknowledgements Reset Successfully",
      [callback = std::move(handleOnSuccess)](Nothing) {
        if (callback) callback();
      },
      Ignoring(std::move(handleOnFailure)));
}

}  // namespace backend::invite

/*
 * Runs the start-up calls directly on the client and turns each reply's text into a record.
 * Failures are logged inside the handlers, kept in an exception_ptr and rethrown at the end, so
 * the awaiting caller sees every one. A server error that can be parsed reaches it as a
 * BackendException, another keeps its own type.
 */
#include "backend/modules/server/ServerModule.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "backend/core/BackendErrors.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Fault.h"

namespace backend {
namespace {

// Called inside the try blocks, so a missing client is logged and fails the task like other
// errors.
gs::Client* Require(gs::Client* client) {
  if (!client) throw std::logic_error("The module is not initialised: it has no client");
  return client;
}

}  // namespace

async::Task<ModuleList> ServerModule::HealthCheck(bool isSilent) {
  std::exception_ptr failure;
  try {
    const std::string text = co_await Require(Client)->Rpc(GetSession(), RpcId::HealthCheck().Value());
    co_return ReadReply<ModuleList>(text);
  } catch (const gs::ApiResponseError& e) {
    if (std::optional<backend_base::BackendException> parsed = ReadServerError(e.message)) {
      if (!isSilent) Dbg::LogErrorAsync(parsed->ToString());
      failure = std::make_exception_ptr(*parsed);
    } else {
      // An unreadable server error is logged even when silent.
      Dbg::LogErrorAsync(std::string(e.what()));
      failure = std::current_exception();
    }
  } catch (...) {
    failure = std::current_exception();
    Dbg::LogErrorAsync("Couldn't check status of Backend Service " + engine::DescribeFault(failure));
  }
  std::rethrow_exception(failure);
}

async::Task<std::optional<ForcedUpdate>> ServerModule::GetForcedUpdate(std::string version, bool isSilent) {
  // Unlike the health check, a silent failure here still leaves a line, as a plain coloured log
  // instead of an error.
  auto line = [isSilent](const std::string& text) {
    if (isSilent)
      Dbg::LogAsync(text, SilentFailureColor);
    else
      Dbg::LogErrorAsync(text);
  };
  std::exception_ptr failure;
  try {
    // Named before the await: GCC 12 destroys a temporary record inside a
    // co_await expression twice.
    const GetForcedUpdateReq req{std::move(version)};
    std::string payload = WriteJson(req);
    const std::string text =
        co_await Require(Client)->Rpc(GetSession(), RpcId::GetForcedUpdate().Value(), std::move(payload));
    // Null data reads as an empty optional, which is a success.
    co_return ReadReply<std::optional<ForcedUpdate>>(text);
  } catch (const gs::ApiResponseError& e) {
    if (std::optional<backend_base::BackendException> parsed = ReadServerError(e.message)) {
      line(parsed->ToString());
      failure = std::make_exception_ptr(*parsed);
    } else {
      Dbg::LogErrorAsync(e.message);
      failure = std::current_exception();
    }
  } catch (...) {
    failure = std::current_exception();
    line("Couldn't get forced update " + engine::DescribeFault(failure));
  }
  std::rethrow_exception(failure);
}

}  // namespace backend

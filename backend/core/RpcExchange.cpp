#include "backend/core/RpcExchange.h"

#include "backend/core/BackendErrors.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Fault.h"

namespace backend::exchange_detail {

std::exception_ptr OnApiError(const gs::ApiResponseError& error, std::exception_ptr raised,
                              const ExchangeOptions& options) {
  if (options.variant == ApiErrorVariant::ParsedError) {
    if (std::optional<backend_base::BackendException> parsed = ReadServerError(error.message)) {
      if (!options.silent) Dbg::LogErrorAsync(parsed->ToString());
      return std::make_exception_ptr(*parsed);
    }
    Dbg::LogErrorAsync(error.message);
    return raised;
  }
  try {
    const std::optional<BackendException> read = ReadBackendException(error.message);
    Dbg::LogErrorAsync(read ? read->ToString() : std::string());
    return raised;
  } catch (...) {
    return std::current_exception();
  }
}

void OnFailure(const std::exception_ptr& error, const ExchangeOptions& options) {
  std::string line = options.logText;
  const std::string text = engine::DescribeFault(error);
  for (size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + text.size()))
    line.replace(at, 3, text);
  Dbg::LogErrorAsync(line);
}

}  // namespace backend::exchange_detail

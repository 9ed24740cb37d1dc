#pragma once

#include <exception>
#include <string>

#include "framework/services/IService.h"
#include "framework/utils/JsonFwd.h"

// Crash reporting.
class IErrorReportingService : public virtual IService {
 public:
  // Records a message; `keys` is an object of extra keys or null.
  virtual void Log(const std::string& message, const Json* keys) = 0;
  // Reports a handled exception; `data` is an object of extra keys or null.
  virtual void Exception(const std::exception& exception, const Json* data) = 0;
  // Reports a fault by its text, with the caller's stack.
  virtual void Exception(const std::string& text, const Json* data) = 0;
};

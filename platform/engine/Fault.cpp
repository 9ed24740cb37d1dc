/*
 * Turns a captured exception into text by rethrowing it and catching by type.
 */
#include "platform/engine/Fault.h"

namespace engine {

std::string DescribeFault(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace engine

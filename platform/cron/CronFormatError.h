#pragma once

#include <stdexcept>

namespace cron {

// A schedule text that does not read as a cron expression. The message names
// the whole text and the field at fault.
class CronFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cron

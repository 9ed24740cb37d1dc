#pragma once

#include <stdexcept>
#include <string>

namespace entities {

// The one error type of the entity framework. It says what went wrong
// (message) and how the caller avoids it (hint); what() joins the two with a
// line break.
class FrameworkException : public std::runtime_error {
 public:
  FrameworkException(std::string message, std::string hint);

  const std::string& message() const noexcept { return message_; }
  const std::string& hint() const noexcept { return hint_; }

 private:
  std::string message_;
  std::string hint_;
};

}  // namespace entities

#pragma once

#include <exception>
#include <string>

namespace engine {

// The fault's text for a log line: what() of a std::exception, else
// "unknown error".
std::string DescribeFault(const std::exception_ptr& error);

}  // namespace engine

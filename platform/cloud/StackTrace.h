#pragma once

#include <string>
#include <vector>

namespace cloud {

// The calling thread's stack, one demangled frame a line, innermost first.
std::string CurrentStackTrace();

}  // namespace cloud

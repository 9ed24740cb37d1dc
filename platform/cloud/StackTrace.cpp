/*
 * Walks the calling thread's stack with glibc's backtrace and puts the readable C++ name first in
 * each line. A frame without a mangled name, or whose name does not demangle, stays as glibc wrote
 * it.
 */
#include "platform/cloud/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace cloud {

namespace {

// "binary(_ZN3Foo3BarEv+0x1c) [0x...]" reads "Foo::Bar() (binary+0x1c)".
std::string Demangled(const std::string& frame) {
  const size_t open = frame.find('(');
  const size_t plus = frame.find('+', open);
  // A frame without a symbol name reads "binary(+0x1c)": plus sits right after open, so there is
  // nothing to demangle.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return frame;
  const std::string mangled = frame.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                              std::free);
  if (status != 0 || !name) return frame;
  return std::string(name.get()) + " (" + frame.substr(0, open) + frame.substr(plus, frame.find(')', plus) - plus) +
         ")";
}

}  // namespace

std::string CurrentStackTrace() {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  // One free releases the pointers and the texts together; a null result turns each frame into
  // "?".
  std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
  std::string trace;
  for (int i = 0; i < count; ++i) {
    if (i > 0) trace += '\n';
    trace += symbols ? Demangled(symbols.get()[i]) : std::string("?");
  }
  return trace;
}

}  // namespace cloud

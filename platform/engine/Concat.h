#pragma once

#include <string>
#include <string_view>

namespace engine {

// The pieces joined into one string, sized once. Where a text starts with a
// literal before a temporary ("(" + std::to_string(x)), g++ 12 at -O3 warns
// of an overlapping copy inside the string's insert that cannot happen;
// appending in order never takes that path.
template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
  std::string out;
  out.reserve((std::string_view(pieces).size() + ... + 0));
  (out.append(std::string_view(pieces)), ...);
  return out;
}

}  // namespace engine

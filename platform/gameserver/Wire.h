#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the game-server client and server agree on; PROTOCOL.md has the rest.
namespace gs::wire {

inline constexpr const char* kProtocolHeader = "X-Isles-Protocol";
inline constexpr const char* kProtocolVersion = "1";
inline constexpr size_t kMaxBodyBytes = size_t{1} << 20;
// A socket frame, client's or server's; a larger one closes the socket.
inline constexpr size_t kMaxFrameBytes = size_t{1} << 20;
inline constexpr const char* kSocketPath = "/v1/socket";

std::string Base64Encode(std::string_view bytes);
// Empty when the text is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace gs::wire

#pragma once

namespace engine {

// SIGTERM and SIGINT ask the main loop to quit, so play ends through the
// usual quit (and its save). A loop that does not take the request within
// a grace period is stuck in one long step, as a slow start-up can be; then
// the process ends at once. A second signal ends it at once too. Nothing is
// saved before the game is launched, so an end during start-up loses nothing.
namespace TermSignal {

inline constexpr unsigned kGraceSeconds = 2;

// Installs the handlers; the program calls it once, before its first frame.
void Install();
// True once per request, taken by the main loop where it reads events; it
// calls off the grace period's end.
bool Take();

}  // namespace TermSignal

}  // namespace engine

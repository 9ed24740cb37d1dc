#pragma once

#include <string>

// A random version-4 GUID in its 36-character text form (8-4-4-4-12 lower-case
// hex digits). Drawn from the operating system's random source, never from a
// game generator, so ids never repeat across installs whatever the seed and
// drawing one never moves the game's random sequences.
std::string NewGuid();

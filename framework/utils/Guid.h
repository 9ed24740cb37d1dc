#pragma once

#include <string>

// A random version-4 GUID in its 36-character text form (8-4-4-4-12 lower-case
// hex digits). Drawn from the engine's GUID generator, which no game draw
// shares: a run with a set seed makes the same ids, any other run new ones
// from the OS's random source.
std::string NewGuid();

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// What every harness shares. A harness writes only inside TempDir() and
// gives the same result for an input whatever ran before it.
namespace fuzz_support {

// A headless engine for the whole run, made on first use: a fixed seed, a
// set clock, the log kept off the console, preferences in TempDir().
engine::Engine& Engine();
// Puts the engine's generators back to their starting state, so draws made
// for one input never change the next.
void Reseed();

// A folder of this process under the system's temp folder, removed at exit.
const std::filesystem::path& TempDir();
// The bytes as the file TempDir()/name, replacing it; returns its path.
std::filesystem::path WriteTempFile(const std::string& name, const uint8_t* data, size_t size);

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A property of the code under test does not hold: says which and aborts,
// so the fuzzer keeps the input as a crash.
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzz_support

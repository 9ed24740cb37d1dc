/*
 * Draws numbers, characters and weighted picks from one generator, looked up again at each call:
 * the engine's utility generator on the main thread of a current engine, otherwise one belonging
 * to the calling thread. Since these draws share it, an added or dropped draw shifts the results
 * that follow. Reseeding replaces whichever generator the caller would draw from. FreshSeed stands
 * apart and takes from the engine's seed sequence or the OS.
 */
#include "framework/utils/RandomUtils.h"

#include "framework/utils/countries/Country.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Entropy.h"

namespace {

// The engine's utility generator on the main thread; with no engine (or off
// the main thread) one seeded from the OS.
RandomUtils::Generator& Shared() {
  if (engine::Engine* drawing = RandomUtils::DrawingEngine()) return drawing->utilityGenerator();
  static thread_local RandomUtils::Generator fallback(engine::OsEntropy64());
  return fallback;
}

}  // namespace

RandomUtils::Generator& RandomUtils::Random() { return Shared(); }

engine::Engine* RandomUtils::DrawingEngine() {
  return engine::Engine::HasCurrent() && engine::Engine::Current().IsMainThread() ? &engine::Engine::Current()
                                                                                  : nullptr;
}

uint64_t RandomUtils::FreshSeed() {
  if (engine::Engine* drawing = DrawingEngine()) return drawing->NextSeed();
  return engine::OsEntropy64();
}

// Going through uint32_t avoids sign extension to the generator's 64-bit seed: -1 seeds with
// 4294967295.
void RandomUtils::ChangeSeed(int32_t seed) { Shared() = Generator(static_cast<uint32_t>(seed)); }

int32_t RandomUtils::SeedForLevel(int32_t level) {
  // Unsigned arithmetic wraps where a signed overflow would be undefined. Level 2 gives 2 * 229 +
  // 139 = 597.
  return static_cast<int32_t>(static_cast<uint32_t>(level) * 229u + 139u);
}

void RandomUtils::ChangeSeedByLevel(int32_t level) { ChangeSeed(SeedForLevel(level)); }

float RandomUtils::Float() {
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53.
  const double unit = static_cast<double>(Shared()() >> 11) * 0x1.0p-53;
  return static_cast<float>(unit);
}

float RandomUtils::Float(float minValue, float maxValue) { return (maxValue - minValue) * Float() + minValue; }

int32_t RandomUtils::Sign() { return Float() < 0.5f ? 1 : -1; }

bool RandomUtils::Bool(float chance) { return Float() < chance; }

int32_t RandomUtils::Int() { return std::uniform_int_distribution<int32_t>(0, 2147483646)(Shared()); }

int32_t RandomUtils::Int(int32_t maxValue) {
  if (maxValue < 0) throw std::invalid_argument("RandomUtils::Int: maxValue is negative");
  // Answered without a draw, so the generator does not advance.
  if (maxValue == 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, maxValue - 1)(Shared());
}

int32_t RandomUtils::Int(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue) throw std::invalid_argument("RandomUtils::Int: minValue is above maxValue");
  if (minValue == maxValue) return minValue;
  // The distribution includes both ends, hence the - 1; it cannot overflow, as maxValue is above
  // minValue here.
  return std::uniform_int_distribution<int32_t>(minValue, maxValue - 1)(Shared());
}

std::string RandomUtils::String(int32_t length, std::string_view chars) {
  if (length < 0) throw std::invalid_argument("RandomUtils::String: length is negative");
  if (length > 0 && chars.empty()) throw std::out_of_range("RandomUtils::String: no characters to draw from");
  std::string out;
  out.reserve(static_cast<size_t>(length));
  // Positions are drawn, not distinct characters: one that occurs twice in `chars` comes up twice
  // as often.
  for (int32_t i = 0; i < length; ++i) out += chars[static_cast<size_t>(Int(static_cast<int32_t>(chars.size())))];
  return out;
}

const std::string& RandomUtils::CountryCode() {
  const std::vector<const Country*>& countries = Country::Countries();
  return countries[static_cast<size_t>(Int(0, static_cast<int32_t>(countries.size())))]->Iso31661Alpha2Code();
}

// Weights 1, 3 and 4 with a Float() of 0.5 give r = 4; the running sums are 1, 4 and 8, and 4 < 4
// fails, so index 2 is chosen. The loop passes over a zero weight, which leaves the sum unchanged.
int32_t RandomUtils::WeightedRandom(std::span<const float> weights) {
  float total = 0;
  for (float w : weights) total += w;
  const float r = total * Float();
  float cumulative = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    cumulative += weights[i];
    if (r < cumulative) return static_cast<int32_t>(i);
  }
  // Reached when no sum exceeds r, as with weights that are all zero. An empty span gives 0 - 1 =
  // -1.
  return static_cast<int32_t>(weights.size()) - 1;
}

size_t RandomUtils::CheckedIndex(size_t count) {
  // Needed because Int(0, 0) returns 0, which is no valid index into an empty list.
  if (count == 0) throw std::out_of_range("RandomUtils: the list is empty");
  return static_cast<size_t>(Int(0, static_cast<int32_t>(count)));
}

// The preferences reader over any file: every key read as each type, then a
// save and a reopen that must give the same values.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Prefs.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz_support::WriteTempFile("prefs.json", data, size);
  std::filesystem::remove(file.string() + ".corrupt");
  engine::Prefs prefs;
  prefs.Open(file);
  // The keys, as the file spells them; the reader is not asked for them.
  std::vector<std::string> keys;
  const auto parsed = nlohmann::json::parse(fuzz_support::Text(data, size), nullptr, false);
  if (parsed.is_object())
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
  struct Read {
    int i;
    float f;
    std::string s;
    bool operator==(const Read&) const = default;
  };
  std::vector<Read> before;
  for (const auto& key : keys)
    before.push_back({prefs.GetInt(key, -1), prefs.GetFloat(key, -1), prefs.GetString(key, "-")});
  prefs.SetString("fuzz.marker", "x");
  if (!prefs.Save()) return 0;
  engine::Prefs reopened;
  reopened.Open(file);
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] == "fuzz.marker") continue;
    const Read after{reopened.GetInt(keys[k], -1), reopened.GetFloat(keys[k], -1), reopened.GetString(keys[k], "-")};
    // NaN is not equal to itself; compare texts and integers only then.
    if (!(after.i == before[k].i && after.s == before[k].s && (after.f == before[k].f || after.f != after.f)))
      fuzz_support::Fail("a saved preference reads back otherwise: " + keys[k]);
  }
  return 0;
}

/*
 * Checks the country table, the lookup by code, and the culture and region read from the process
 * locale. The locale tests change LC_ALL and LANG through a scoped guard that puts the old values
 * back, because the environment is shared by the whole process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "services/backend_base/Country.h"

using backend_base::Country;

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied, since the pointer from getenv may not survive the next setenv. The
  // name is kept as a bare pointer and must outlive the guard, as a literal does. A null value
  // unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was not set before is removed again, not left empty. Guards end in reverse
  // order, so two on the same variable unwind to the first state.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Country, TheTableHoldsWorldWideFirstAndEveryCountryByCode) {
  EXPECT_EQ(Country::Countries().size(), 198u);
  const Country* world = Country::Find("WW");
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->Name, "World Wide");
  EXPECT_EQ(world->LocalizedName, "World Wide");
  // A code that is not in the table gives null, not an exception.
  EXPECT_EQ(Country::Find("XK"), nullptr);
  struct Named {
    const Country& entry;
    const char* code;
    const char* localized;
  };
  const Named named[] = {
      {Country::WorldWide, "WW", "World Wide"},
      {Country::CoteDIvoire, "CI", "Côte d'Ivoire"},
      {Country::AntiguaAndBarbuda, "AG", "Antigua and Barbuda"},
      {Country::DemocraticRepublicOfTheCongo, "CD", "République démocratique du Congo"},
      {Country::SaintVincentAndTheGrenadines, "VC", "Saint Vincent and the Grenadines"},
      {Country::UnitedStates, "US", "United States"},
      {Country::Austria, "AT", "Österreich"},
      {Country::China, "CN", "中国"},
      {Country::Ukraine, "UA", "Україна"},
      {Country::Belgium, "BE", "België/Belgique/Belgien"},
      {Country::Cyprus, "CY", "Κύπρος/Kıbrıs"},
  };
  for (const Named& n : named) {
    EXPECT_EQ(n.entry.Code, n.code);
    EXPECT_EQ(n.entry.LocalizedName, n.localized) << n.code;
    EXPECT_EQ(Country::Find(n.code)->Name, n.entry.Name);
  }
  // A code already there keeps its first entry.
  const Country again("Somewhere", "Somewhere", "US");
  EXPECT_EQ(Country::Find("US")->Name, "United States");
  // The object built above is usable by itself but adds no entry to the table.
  EXPECT_EQ(Country::Countries().size(), 198u);
  EXPECT_TRUE(Country().Code.empty());
}

TEST(Country, TheRegionComesFromTheProcessLocale) {
  {
    // The encoding after the dot is dropped and the underscore becomes a hyphen, so de_DE.UTF-8
    // reads as de-DE, with region DE.
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(Country::GetCurrentCulture(), "de-DE");
    EXPECT_EQ(Country::GetCurrentRegion(), "DE");
    EXPECT_EQ(Country::GetCurrentTwoLetterISORegionName(), "DE");
  }
  // LC_ALL goes before LANG, so it has to be unset for LANG to be seen.
  const ScopedEnv all("LC_ALL", nullptr);
  // The C locale names no region, so both answers are empty text.
  const ScopedEnv lang("LANG", "C.UTF-8");
  EXPECT_EQ(Country::GetCurrentCulture(), "");
  EXPECT_EQ(Country::GetCurrentRegion(), "");
  const ScopedEnv us("LANG", "en_US");
  EXPECT_EQ(Country::GetCurrentTwoLetterISORegionName(), "US");
}

}  // namespace

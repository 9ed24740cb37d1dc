/*
 * Checks the country table from two sides: the list that Countries() returns is walked for its
 * size, unique two-letter codes and end points, and named constants are compared with the name and
 * code they carry. The middle test ties the two together by finding one of the constants in the
 * list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/utils/countries/Country.h"

TEST(Country, TableHoldsEveryAssignedCodeOnceInNameOrder) {
  const auto& countries = Country::Countries();
  // A wrong count ends the test here, before front(), [1] and back() read an empty or short list.
  ASSERT_EQ(countries.size(), 249u);
  std::set<std::string> codes;
  for (const Country* c : countries) {
    // insert() gives false in `second` when the code is already in the set, so a duplicate fails
    // with its code printed.
    EXPECT_TRUE(codes.insert(c->Iso31661Alpha2Code()).second) << c->Iso31661Alpha2Code();
    ASSERT_EQ(c->Iso31661Alpha2Code().size(), 2u);
    for (char ch : c->Iso31661Alpha2Code()) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << c->Name();
  }
  EXPECT_EQ(countries.front()->Name(), "Afghanistan");
  // The order is not a byte-wise sort: in UTF-8 "Å" starts with 0xC3, above every ASCII letter,
  // and would land after "Zimbabwe".
  EXPECT_EQ(countries[1]->Name(), "Åland Islands");
  EXPECT_EQ(countries[1]->Iso31661Alpha2Code(), "AX");
  EXPECT_EQ(countries.back()->Name(), "Zimbabwe");
  EXPECT_EQ(countries.back()->Iso31661Alpha2Code(), "ZW");
}

TEST(Country, ConstantsAreTheRecordsOfTheList) {
  EXPECT_EQ(Country::Germany.Iso31661Alpha2Code(), "DE");
  bool found = false;
  // Compares addresses, so an equal copy of Germany in the list would not count.
  for (const Country* c : Country::Countries()) found = found || c == &Country::Germany;
  EXPECT_TRUE(found);
}

TEST(Country, NamesFollowTheTableEdition) {
  struct Case {
    const Country& country;
    const char* name;
    const char* code;
  };
  const Case cases[] = {
      {Country::Czechia, "Czechia", "CZ"},
      {Country::Swaziland, "Swaziland", "SZ"},
      {Country::MacedoniaTheFormerYugoslavRepublicOf, "Macedonia (the former Yugoslav Republic of)", "MK"},
      {Country::CaboVerde, "Cabo Verde", "CV"},
      {Country::HolySee, "Holy See", "VA"},
      {Country::PalestineStateOf, "Palestine, State of", "PS"},
      {Country::TaiwanProvinceOfChina, "Taiwan, Province of China", "TW"},
      {Country::VietNam, "Viet Nam", "VN"},
      {Country::UnitedKingdomOfGreatBritainAndNorthernIreland, "United Kingdom of Great Britain and Northern Ireland",
       "GB"},
      {Country::UnitedStatesOfAmerica, "United States of America", "US"},
      {Country::CotedIvoire, "Côte d'Ivoire", "CI"},
      {Country::SaintBarthélemy, "Saint Barthélemy", "BL"},
      {Country::KoreaDemocraticPeoplesRepublicOf, "Korea (Democratic People's Republic of)", "KP"},
      {Country::VirginIslandsUS, "Virgin Islands (U.S.)", "VI"},
      {Country::AlandIslands, "Åland Islands", "AX"},
      {Country::BoliviaPlurinationalStateOf, "Bolivia (Plurinational State of)", "BO"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.country.Name(), c.name);
    EXPECT_EQ(c.country.Iso31661Alpha2Code(), c.code) << c.name;
  }
}

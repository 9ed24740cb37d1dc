#pragma once

#include <map>
#include <string>
#include <tuple>

namespace backend_base {

// One entry of the backend's country list: the English name, the name in the
// country's own language and script (several joined by "/"), and the ISO
// 3166-1 alpha-2 code. JSON: "name", "localized_name", "code".
struct Country {
  std::string Name;
  std::string LocalizedName;
  std::string Code;

  // The members in JSON order, in the shape the game-server client's JSON
  // layer reads (a member pointer and its name); a record read this way
  // starts from the empty constructor, so it is never entered in the table.
  template <class Member>
  struct JsonMember {
    Member Country::*member;
    const char* name;
  };
  static constexpr auto kFields = std::make_tuple(JsonMember<std::string>{&Country::Name, "name"},
                                                  JsonMember<std::string>{&Country::LocalizedName, "localized_name"},
                                                  JsonMember<std::string>{&Country::Code, "code"});

  // An empty record, for reading JSON; not in the table.
  Country() = default;
  // Adds the entry to the table under its code; a code already there keeps
  // its first entry.
  Country(std::string name, std::string localizedName, std::string code);

  // Every entry by code: World Wide ("WW") and 197 countries.
  static const std::map<std::string, Country>& Countries();
  // The entry of that code, or null.
  static const Country* Find(const std::string& code);

  // The process locale (LC_ALL, else LANG), as "de-DE"; empty for the C locale.
  static std::string GetCurrentCulture();
  // That culture's region, as "DE"; empty when it names none.
  static std::string GetCurrentRegion();
  static std::string GetCurrentTwoLetterISORegionName();

  // The entries by name.
  static const Country& WorldWide;
  static const Country& Afghanistan;
  static const Country& Albania;
  static const Country& Algeria;
  static const Country& Andorra;
  static const Country& Angola;
  static const Country& AntiguaAndBarbuda;
  static const Country& Argentina;
  static const Country& Armenia;
  static const Country& Australia;
  static const Country& Austria;
  static const Country& Azerbaijan;
  static const Country& Bahamas;
  static const Country& Bahrain;
  static const Country& Bangladesh;
  static const Country& Barbados;
  static const Country& Belarus;
  static const Country& Belgium;
  static const Country& Belize;
  static const Country& Benin;
  static const Country& Bhutan;
  static const Country& Bolivia;
  static const Country& BosniaAndHerzegovina;
  static const Country& Botswana;
  static const Country& Brazil;
  static const Country& Brunei;
  static const Country& Bulgaria;
  static const Country& BurkinaFaso;
  static const Country& Burundi;
  static const Country& CaboVerde;
  static const Country& Cambodia;
  static const Country& Cameroon;
  static const Country& Canada;
  static const Country& CentralAfricanRepublic;
  static const Country& Chad;
  static const Country& Chile;
  static const Country& China;
  static const Country& Colombia;
  static const Country& Comoros;
  static const Country& Congo;
  static const Country& CostaRica;
  static const Country& CoteDIvoire;
  static const Country& Croatia;
  static const Country& Cuba;
  static const Country& Cyprus;
  static const Country& CzechRepublic;
  static const Country& DemocraticRepublicOfTheCongo;
  static const Country& Denmark;
  static const Country& Djibouti;
  static const Country& Dominica;
  static const Country& DominicanRepublic;
  static const Country& Ecuador;
  static const Country& Egypt;
  static const Country& ElSalvador;
  static const Country& EquatorialGuinea;
  static const Country& Eritrea;
  static const Country& Estonia;
  static const Country& Eswatini;
  static const Country& Ethiopia;
  static const Country& Fiji;
  static const Country& Finland;
  static const Country& France;
  static const Country& Gabon;
  static const Country& Gambia;
  static const Country& Georgia;
  static const Country& Germany;
  static const Country& Ghana;
  static const Country& Greece;
  static const Country& Grenada;
  static const Country& Guatemala;
  static const Country& Guinea;
  static const Country& GuineaBissau;
  static const Country& Guyana;
  static const Country& Haiti;
  static const Country& HolySee;
  static const Country& Honduras;
  static const Country& HongKong;
  static const Country& Hungary;
  static const Country& Iceland;
  static const Country& India;
  static const Country& Indonesia;
  static const Country& Iran;
  static const Country& Iraq;
  static const Country& Ireland;
  static const Country& Israel;
  static const Country& Italy;
  static const Country& Jamaica;
  static const Country& Japan;
  static const Country& Jordan;
  static const Country& Kazakhstan;
  static const Country& Kenya;
  static const Country& Kiribati;
  static const Country& Kuwait;
  static const Country& Kyrgyzstan;
  static const Country& Laos;
  static const Country& Latvia;
  static const Country& Lebanon;
  static const Country& Lesotho;
  static const Country& Liberia;
  static const Country& Libya;
  static const Country& Liechtenstein;
  static const Country& Lithuania;
  static const Country& Luxembourg;
  static const Country& Madagascar;
  static const Country& Malawi;
  static const Country& Malaysia;
  static const Country& Maldives;
  static const Country& Mali;
  static const Country& Malta;
  static const Country& MarshallIslands;
  static const Country& Mauritania;
  static const Country& Mauritius;
  static const Country& Mexico;
  static const Country& Micronesia;
  static const Country& Moldova;
  static const Country& Monaco;
  static const Country& Mongolia;
  static const Country& Montenegro;
  static const Country& Morocco;
  static const Country& Mozambique;
  static const Country& Myanmar;
  static const Country& Namibia;
  static const Country& Nauru;
  static const Country& Nepal;
  static const Country& Netherlands;
  static const Country& NewZealand;
  static const Country& Nicaragua;
  static const Country& Niger;
  static const Country& Nigeria;
  static const Country& NorthKorea;
  static const Country& NorthMacedonia;
  static const Country& Norway;
  static const Country& Oman;
  static const Country& Pakistan;
  static const Country& Palau;
  static const Country& Palestine;
  static const Country& Panama;
  static const Country& PapuaNewGuinea;
  static const Country& Paraguay;
  static const Country& Peru;
  static const Country& Philippines;
  static const Country& Poland;
  static const Country& Portugal;
  static const Country& Qatar;
  static const Country& Romania;
  static const Country& Russia;
  static const Country& Rwanda;
  static const Country& SaintKittsAndNevis;
  static const Country& SaintLucia;
  static const Country& SaintVincentAndTheGrenadines;
  static const Country& Samoa;
  static const Country& SanMarino;
  static const Country& SaoTomeAndPrincipe;
  static const Country& SaudiArabia;
  static const Country& Senegal;
  static const Country& Serbia;
  static const Country& Seychelles;
  static const Country& SierraLeone;
  static const Country& Singapore;
  static const Country& Slovakia;
  static const Country& Slovenia;
  static const Country& SolomonIslands;
  static const Country& Somalia;
  static const Country& SouthAfrica;
  static const Country& SouthKorea;
  static const Country& SouthSudan;
  static const Country& Spain;
  static const Country& SriLanka;
  static const Country& Sudan;
  static const Country& Suriname;
  static const Country& Sweden;
  static const Country& Switzerland;
  static const Country& Syria;
  static const Country& Taiwan;
  static const Country& Tajikistan;
  static const Country& Tanzania;
  static const Country& Thailand;
  static const Country& TimorLeste;
  static const Country& Togo;
  static const Country& Tonga;
  static const Country& TrinidadAndTobago;
  static const Country& Tunisia;
  static const Country& Turkey;
  static const Country& Turkmenistan;
  static const Country& Tuvalu;
  static const Country& Uganda;
  static const Country& Ukraine;
  static const Country& UnitedArabEmirates;
  static const Country& UnitedKingdom;
  static const Country& UnitedStates;
  static const Country& Uruguay;
  static const Country& Uzbekistan;
  static const Country& Vanuatu;
  static const Country& Venezuela;
  static const Country& Vietnam;
  static const Country& Yemen;
  static const Country& Zambia;
  static const Country& Zimbabwe;
};

}  // namespace backend_base

/*
 * Holds the table of known countries and reads the current locale from the environment. A Country
 * made from its three strings puts a copy of itself into one table keyed by code. The named
 * countries live in a single Entries object that Made builds on first use, and building it fills
 * the table. Countries and Find call Made first, so they work however early they are called. The
 * public constants at the end refer to the Entries object, not to the table's copies. The locale
 * functions do not consult the table, so a region they return may have no entry.
 */
#include "services/backend_base/Country.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

namespace backend_base {
namespace {

// Created at the first call, so a constructor that runs during start-up finds it ready. The map
// sorts by code, so a walk over the entries below begins with Andorra's "AD" and ends with
// Zimbabwe's "ZW", whatever order they are declared in.
std::map<std::string, Country>& Table() {
  static std::map<std::string, Country> table;
  return table;
}

// Guards the insertion in the constructor. A thread that already holds it may lock it again
// without blocking itself.
std::recursive_mutex& TableMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

// The named entries, made in table order the first time the type is used.
struct Entries {
  // Not a country, but it registers like the others, so a walk over Countries meets it too,
  // between Samoa's "WS" and Yemen's "YE". Code that offers a list of real countries has to leave
  // out "WW" itself.
  Country WorldWide{"World Wide", "World Wide", "WW"};
  // The three strings are the English name, the name in the country's own language or languages,
  // and the two-letter code. An editor may draw right-to-left text such as this out of order on
  // the screen; the order of the arguments is still the same.
  Country Afghanistan{"Afghanistan", "افغانستان", "AF"};
  Country Albania{"Albania", "Shqipëria", "AL"};
  // The code is the lookup key and often can't be guessed from the English name: Algeria is "DZ".
  // Take codes from ISO 3166-1 when adding an entry.
  Country Algeria{"Algeria", "الجزائر", "DZ"};
  Country Andorra{"Andorra", "Andorra", "AD"};
  Country Angola{"Angola", "Angola", "AO"};
  Country AntiguaAndBarbuda{"Antigua and Barbuda", "Antigua and Barbuda", "AG"};
  Country Argentina{"Argentina", "Argentina", "AR"};
  Country Armenia{"Armenia", "Հայաստան", "AM"};
  // Australia is "AU" and Austria, on the next line, is "AT". A mix-up of the two would compile
  // and give each lookup the wrong country.
  Country Australia{"Australia", "Australia", "AU"};
  Country Austria{"Austria", "Österreich", "AT"};
  Country Azerbaijan{"Azerbaijan", "Azərbaycan", "AZ"};
  Country Bahamas{"Bahamas", "Bahamas", "BS"};
  Country Bahrain{"Bahrain", "البحرين", "BH"};
  Country Bangladesh{"Bangladesh", "বাংলাদেশ", "BD"};
  Country Barbados{"Barbados", "Barbados", "BB"};
  Country Belarus{"Belarus", "Беларусь", "BY"};
  // Several local names are joined with slashes into one string. Nothing here splits them, so a
  // screen that shows LocalizedName as it is shows the whole of "België/Belgique/Belgien".
  Country Belgium{"Belgium", "België/Belgique/Belgien", "BE"};
  Country Belize{"Belize", "Belize", "BZ"};
  Country Benin{"Benin", "Bénin", "BJ"};
  Country Bhutan{"Bhutan", "འབྲུག་ཡུལ་", "BT"};
  Country Bolivia{"Bolivia", "Bolivia", "BO"};
  Country BosniaAndHerzegovina{"Bosnia and Herzegovina", "Bosna i Hercegovina/Босна и Херцеговина", "BA"};
  Country Botswana{"Botswana", "Botswana", "BW"};
  Country Brazil{"Brazil", "Brasil", "BR"};
  Country Brunei{"Brunei", "Brunei", "BN"};
  Country Bulgaria{"Bulgaria", "България", "BG"};
  Country BurkinaFaso{"Burkina Faso", "Burkina Faso", "BF"};
  Country Burundi{"Burundi", "Uburundi/Burundi", "BI"};
  Country CaboVerde{"Cabo Verde", "Cabo Verde", "CV"};
  Country Cambodia{"Cambodia", "កម្ពុជា", "KH"};
  Country Cameroon{"Cameroon", "Cameroun/Cameroon", "CM"};
  Country Canada{"Canada", "Canada", "CA"};
  Country CentralAfricanRepublic{"Central African Republic", "République centrafricaine/Ködörösêse tî Bêafrîka", "CF"};
  Country Chad{"Chad", "Tchad/تشاد", "TD"};
  Country Chile{"Chile", "Chile", "CL"};
  Country China{"China", "中国", "CN"};
  Country Colombia{"Colombia", "Colombia", "CO"};
  Country Comoros{"Comoros", "Komori/Comores/جزر القمر", "KM"};
  // "CG" is this Congo; the Democratic Republic of the Congo is a separate entry with "CD",
  // further down under D.
  Country Congo{"Congo", "Congo", "CG"};
  Country CostaRica{"Costa Rica", "Costa Rica", "CR"};
  // The identifier drops the accent and the apostrophe, while the name keeps both. In UTF-8 the
  // accented letter takes two bytes, so "Côte" is four letters but five bytes; cut or measure
  // these names with care.
  Country CoteDIvoire{"Côte d'Ivoire", "Côte d'Ivoire", "CI"};
  Country Croatia{"Croatia", "Hrvatska", "HR"};
  Country Cuba{"Cuba", "Cuba", "CU"};
  Country Cyprus{"Cyprus", "Κύπρος/Kıbrıs", "CY"};
  Country CzechRepublic{"Czech Republic", "Česko", "CZ"};
  Country DemocraticRepublicOfTheCongo{"Democratic Republic of the Congo", "République démocratique du Congo", "CD"};
  Country Denmark{"Denmark", "Danmark", "DK"};
  Country Djibouti{"Djibouti", "Djibouti/جيبوتي", "DJ"};
  // Dominica is "DM" and the Dominican Republic is "DO"; they are two different countries.
  Country Dominica{"Dominica", "Dominica", "DM"};
  Country DominicanRepublic{"Dominican Republic", "República Dominicana", "DO"};
  Country Ecuador{"Ecuador", "Ecuador", "EC"};
  Country Egypt{"Egypt", "مصر", "EG"};
  Country ElSalvador{"El Salvador", "El Salvador", "SV"};
  Country EquatorialGuinea{"Equatorial Guinea", "Guinea Ecuatorial/Guinée équatoriale/Guiné Equatorial", "GQ"};
  Country Eritrea{"Eritrea", "ኤርትራ/إرتريا", "ER"};
  Country Estonia{"Estonia", "Eesti", "EE"};
  Country Eswatini{"Eswatini", "eSwatini", "SZ"};
  Country Ethiopia{"Ethiopia", "ኢትዮጵያ", "ET"};
  Country Fiji{"Fiji", "Fiji/Viti/फ़िजी", "FJ"};
  Country Finland{"Finland", "Suomi/Finland", "FI"};
  Country France{"France", "France", "FR"};
  Country Gabon{"Gabon", "Gabon", "GA"};
  Country Gambia{"Gambia", "Gambia", "GM"};
  Country Georgia{"Georgia", "საქართველო", "GE"};
  // The code follows the local name Deutschland, so Find("GE") returns Georgia and not Germany.
  Country Germany{"Germany", "Deutschland", "DE"};
  Country Ghana{"Ghana", "Ghana", "GH"};
  Country Greece{"Greece", "Ελλάδα", "GR"};
  Country Grenada{"Grenada", "Grenada", "GD"};
  Country Guatemala{"Guatemala", "Guatemala", "GT"};
  // Four entries have Guinea in their names, with unrelated codes: Guinea "GN", Guinea-Bissau
  // "GW", Equatorial Guinea "GQ" and Papua New Guinea "PG".
  Country Guinea{"Guinea", "Guinée", "GN"};
  Country GuineaBissau{"Guinea-Bissau", "Guiné-Bissau", "GW"};
  Country Guyana{"Guyana", "Guyana", "GY"};
  Country Haiti{"Haiti", "Haïti/Ayiti", "HT"};
  Country HolySee{"Holy See", "Santa Sede", "VA"};
  Country Honduras{"Honduras", "Honduras", "HN"};
  Country HongKong{"Hong Kong", "香港", "HK"};
  Country Hungary{"Hungary", "Magyarország", "HU"};
  Country Iceland{"Iceland", "Ísland", "IS"};
  Country India{"India", "भारत/India", "IN"};
  Country Indonesia{"Indonesia", "Indonesia", "ID"};
  Country Iran{"Iran", "ایران", "IR"};
  Country Iraq{"Iraq", "العراق/عێراق", "IQ"};
  Country Ireland{"Ireland", "Éire/Ireland", "IE"};
  Country Israel{"Israel", "ישראל", "IL"};
  Country Italy{"Italy", "Italia", "IT"};
  Country Jamaica{"Jamaica", "Jamaica", "JM"};
  Country Japan{"Japan", "日本", "JP"};
  Country Jordan{"Jordan", "الأردن", "JO"};
  Country Kazakhstan{"Kazakhstan", "Қазақстан/Казахстан", "KZ"};
  Country Kenya{"Kenya", "Kenya", "KE"};
  Country Kiribati{"Kiribati", "Kiribati", "KI"};
  Country Kuwait{"Kuwait", "الكويت", "KW"};
  Country Kyrgyzstan{"Kyrgyzstan", "Кыргызстан", "KG"};
  Country Laos{"Laos", "ລາວ", "LA"};
  Country Latvia{"Latvia", "Latvija", "LV"};
  Country Lebanon{"Lebanon", "لبنان", "LB"};
  Country Lesotho{"Lesotho", "Lesotho", "LS"};
  Country Liberia{"Liberia", "Liberia", "LR"};
  Country Libya{"Libya", "ليبيا", "LY"};
  Country Liechtenstein{"Liechtenstein", "Liechtenstein", "LI"};
  Country Lithuania{"Lithuania", "Lietuva", "LT"};
  Country Luxembourg{"Luxembourg", "Lëtzebuerg/Luxembourg/Luxemburg", "LU"};
  // The first two letters of a name are a poor guide among the M entries: "MA" is Morocco, while
  // Madagascar is "MG", Malawi "MW", Malaysia "MY", Maldives "MV", Mali "ML" and Malta "MT".
  Country Madagascar{"Madagascar", "Madagasikara/Madagascar", "MG"};
  Country Malawi{"Malawi", "Malawi", "MW"};
  Country Malaysia{"Malaysia", "Malaysia", "MY"};
  Country Maldives{"Maldives", "ދިވެހިރާއްޖެ", "MV"};
  Country Mali{"Mali", "Mali", "ML"};
  Country Malta{"Malta", "Malta", "MT"};
  Country MarshallIslands{"Marshall Islands", "Aorōkin M̧ajeļ/Marshall Islands", "MH"};
  Country Mauritania{"Mauritania", "موريتانيا", "MR"};
  Country Mauritius{"Mauritius", "Maurice/Mauritius", "MU"};
  Country Mexico{"Mexico", "México", "MX"};
  Country Micronesia{"Micronesia", "Micronesia", "FM"};
  Country Moldova{"Moldova", "Moldova", "MD"};
  Country Monaco{"Monaco", "Monaco", "MC"};
  Country Mongolia{"Mongolia", "Монгол Улс", "MN"};
  Country Montenegro{"Montenegro", "Crna Gora/Црна Гора", "ME"};
  Country Morocco{"Morocco", "المغرب/ⵍⵎⵖⵔⵉⴱ", "MA"};
  Country Mozambique{"Mozambique", "Moçambique", "MZ"};
  Country Myanmar{"Myanmar", "မြန်မာ", "MM"};
  Country Namibia{"Namibia", "Namibia", "NA"};
  Country Nauru{"Nauru", "Naoero/Nauru", "NR"};
  Country Nepal{"Nepal", "नेपाल", "NP"};
  Country Netherlands{"Netherlands", "Nederland", "NL"};
  Country NewZealand{"New Zealand", "New Zealand/Aotearoa", "NZ"};
  Country Nicaragua{"Nicaragua", "Nicaragua", "NI"};
  // Niger is "NE" and Nigeria is "NG".
  Country Niger{"Niger", "Niger", "NE"};
  Country Nigeria{"Nigeria", "Nigeria", "NG"};
  // "KP" is the north and "KR" the south; the two entries stand far apart because the list goes by
  // English name.
  Country NorthKorea{"North Korea", "조선", "KP"};
  Country NorthMacedonia{"North Macedonia", "Северна Македонија", "MK"};
  Country Norway{"Norway", "Norge/Noreg", "NO"};
  Country Oman{"Oman", "عمان", "OM"};
  Country Pakistan{"Pakistan", "پاکستان/Pakistan", "PK"};
  Country Palau{"Palau", "Belau/Palau", "PW"};
  Country Palestine{"Palestine", "فلسطين", "PS"};
  Country Panama{"Panama", "Panamá", "PA"};
  Country PapuaNewGuinea{"Papua New Guinea", "Papua Niugini/Papua New Guinea", "PG"};
  Country Paraguay{"Paraguay", "Paraguay/Paraguái", "PY"};
  Country Peru{"Peru", "Perú", "PE"};
  Country Philippines{"Philippines", "Pilipinas/Philippines", "PH"};
  Country Poland{"Poland", "Polska", "PL"};
  Country Portugal{"Portugal", "Portugal", "PT"};
  Country Qatar{"Qatar", "قطر", "QA"};
  Country Romania{"Romania", "România", "RO"};
  Country Russia{"Russia", "Россия", "RU"};
  Country Rwanda{"Rwanda", "Rwanda", "RW"};
  Country SaintKittsAndNevis{"Saint Kitts and Nevis", "Saint Kitts and Nevis", "KN"};
  Country SaintLucia{"Saint Lucia", "Saint Lucia", "LC"};
  Country SaintVincentAndTheGrenadines{"Saint Vincent and the Grenadines", "Saint Vincent and the Grenadines", "VC"};
  Country Samoa{"Samoa", "Sāmoa/Samoa", "WS"};
  Country SanMarino{"San Marino", "San Marino", "SM"};
  Country SaoTomeAndPrincipe{"Sao Tome and Principe", "São Tomé e Príncipe", "ST"};
  Country SaudiArabia{"Saudi Arabia", "السعودية", "SA"};
  Country Senegal{"Senegal", "Sénégal", "SN"};
  // Serbia is "RS"; the same letters turned round, "SR", are Suriname.
  Country Serbia{"Serbia", "Србија", "RS"};
  Country Seychelles{"Seychelles", "Seychelles/Sesel", "SC"};
  Country SierraLeone{"Sierra Leone", "Sierra Leone", "SL"};
  Country Singapore{"Singapore", "Singapore/新加坡/Singapura/சிங்கப்பூர்", "SG"};
  // Slovakia is "SK" and Slovenia "SI", while "SL" belongs to Sierra Leone.
  Country Slovakia{"Slovakia", "Slovensko", "SK"};
  Country Slovenia{"Slovenia", "Slovenija", "SI"};
  Country SolomonIslands{"Solomon Islands", "Solomon Islands", "SB"};
  Country Somalia{"Somalia", "Soomaaliya/الصومال", "SO"};
  Country SouthAfrica{"South Africa", "South Africa/Suid-Afrika/iNingizimu Afrika", "ZA"};
  Country SouthKorea{"South Korea", "대한민국", "KR"};
  Country SouthSudan{"South Sudan", "South Sudan", "SS"};
  Country Spain{"Spain", "España", "ES"};
  Country SriLanka{"Sri Lanka", "ශ්‍රී ලංකාව/இலங்கை", "LK"};
  Country Sudan{"Sudan", "السودان", "SD"};
  Country Suriname{"Suriname", "Suriname", "SR"};
  Country Sweden{"Sweden", "Sverige", "SE"};
  // The code comes from neither the English name nor a local one listed here: "CH" is Switzerland,
  // and China is "CN".
  Country Switzerland{"Switzerland", "Schweiz/Suisse/Svizzera/Svizra", "CH"};
  Country Syria{"Syria", "سوريا", "SY"};
  Country Taiwan{"Taiwan", "臺灣", "TW"};
  Country Tajikistan{"Tajikistan", "Тоҷикистон", "TJ"};
  Country Tanzania{"Tanzania", "Tanzania", "TZ"};
  Country Thailand{"Thailand", "ประเทศไทย", "TH"};
  Country TimorLeste{"Timor-Leste", "Timor-Leste", "TL"};
  Country Togo{"Togo", "Togo", "TG"};
  Country Tonga{"Tonga", "Tonga", "TO"};
  Country TrinidadAndTobago{"Trinidad and Tobago", "Trinidad and Tobago", "TT"};
  Country Tunisia{"Tunisia", "تونس", "TN"};
  Country Turkey{"Turkey", "Türkiye", "TR"};
  Country Turkmenistan{"Turkmenistan", "Türkmenistan", "TM"};
  Country Tuvalu{"Tuvalu", "Tuvalu", "TV"};
  Country Uganda{"Uganda", "Uganda", "UG"};
  Country Ukraine{"Ukraine", "Україна", "UA"};
  Country UnitedArabEmirates{"United Arab Emirates", "الإمارات العربية المتحدة", "AE"};
  // The key is "GB". Find("UK") returns null, so a caller that holds "UK" has to translate it
  // first.
  Country UnitedKingdom{"United Kingdom", "United Kingdom", "GB"};
  Country UnitedStates{"United States", "United States", "US"};
  Country Uruguay{"Uruguay", "Uruguay", "UY"};
  Country Uzbekistan{"Uzbekistan", "Oʻzbekiston", "UZ"};
  Country Vanuatu{"Vanuatu", "Vanuatu", "VU"};
  Country Venezuela{"Venezuela", "Venezuela", "VE"};
  Country Vietnam{"Vietnam", "Việt Nam", "VN"};
  Country Yemen{"Yemen", "اليمن", "YE"};
  Country Zambia{"Zambia", "Zambia", "ZM"};
  Country Zimbabwe{"Zimbabwe", "Zimbabwe", "ZW"};
};

// The language runs this initialiser once, even when several threads arrive together, and the
// others wait until it is done. Because the object is never replaced, references to its fields
// stay good until the program shuts down.
const Entries& Made() {
  static const Entries entries;
  return entries;
}

}  // namespace

// Making a Country has a side effect: it registers a copy under its code. This also runs for each
// field of Entries while Made is still building its static object, so the body must not call Made,
// Countries or Find; entering that initialiser again from inside itself is undefined behaviour.
// That is why it goes to Table directly.
Country::Country(std::string name, std::string localizedName, std::string code)
    : Name(std::move(name)), LocalizedName(std::move(localizedName)), Code(std::move(code)) {
  std::lock_guard lock(TableMutex());
  // Reads the member Code, since the parameter has been moved from by now. emplace leaves an
  // existing key alone, so with two countries of the same code the first one made stays in the
  // table and the later one exists only as its own object.
  Table().emplace(Code, *this);
}

const std::map<std::string, Country>& Country::Countries() {
  // Called for its effect, not its result: it makes sure the named entries are registered before
  // the table is handed out.
  Made();
  return Table();
}

// Returns null for an unknown code. The match is exact and case counts: "FR" finds France, "fr"
// finds nothing. The pointer leads to the table's own copy, and it stays good when more countries
// are added, because inserting into a std::map does not move its elements.
const Country* Country::Find(const std::string& code) {
  const auto& table = Countries();
  const auto found = table.find(code);
  return found == table.end() ? nullptr : &found->second;
}

// Gives the locale as language and region joined by a dash, or an empty string when the
// environment names none. With LC_ALL unset and LANG at "pt_BR.UTF-8", the loop takes LANG, the
// cut leaves "pt_BR" and the result is "pt-BR".
std::string Country::GetCurrentCulture() {
  std::string_view name;
  // LC_ALL comes first because it overrides LANG under POSIX rules. A variable that is set but
  // empty counts as unset, so the search moves on to the next.
  for (const char* variable : {"LC_ALL", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  // "de_DE.UTF-8@euro": the language and region only.
  name = name.substr(0, name.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" is caught here as well as plain "C". Both names mean the
  // default locale, which tells nothing about language or region.
  if (name.empty() || name == "C" || name == "POSIX") return {};
  // The view points into the environment's own memory, so the text is copied before it is changed.
  std::string culture(name);
  for (char& c : culture)
    if (c == '_') c = '-';
  return culture;
}

// Takes the two-letter region out of the culture, in capitals so that it fits the table's keys, or
// returns an empty string if there is none. The result is not looked up: "kl_GL" gives "GL", for
// which Find returns null, so callers must handle that case.
std::string Country::GetCurrentRegion() {
  const std::string culture = GetCurrentCulture();
  // Searches from the end because a script may stand between language and region: "zh-Hant-TW"
  // gives "TW". A bare language such as "en" has no dash and so no region.
  const size_t dash = culture.rfind('-');
  if (dash == std::string::npos) return {};
  std::string region = culture.substr(dash + 1);
  // Turns away last parts that are not two characters long, such as the script in "zh-Hans" or the
  // numeric area in "es-419".
  if (region.size() != 2) return {};
  // Plain ASCII arithmetic, so the outcome does not depend on the C locale: "de" becomes "DE" by
  // moving each letter from the a-z range to A-Z.
  for (char& c : region)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return region;
}

// A second name for GetCurrentRegion, with the same empty result when no region is known.
std::string Country::GetCurrentTwoLetterISORegionName() { return GetCurrentRegion(); }

// These references are bound while this source file's globals are initialised. The order between
// source files is not fixed, so a global in another file that needs a country during its own
// start-up should use Find or Countries, which build the entries on demand.
const Country& Country::WorldWide = Made().WorldWide;
const Country& Country::Afghanistan = Made().Afghanistan;
const Country& Country::Albania = Made().Albania;
const Country& Country::Algeria = Made().Algeria;
const Country& Country::Andorra = Made().Andorra;
const Country& Country::Angola = Made().Angola;
const Country& Country::AntiguaAndBarbuda = Made().AntiguaAndBarbuda;
const Country& Country::Argentina = Made().Argentina;
const Country& Country::Armenia = Made().Armenia;
const Country& Country::Australia = Made().Australia;
const Country& Country::Austria = Made().Austria;
const Country& Country::Azerbaijan = Made().Azerbaijan;
const Country& Country::Bahamas = Made().Bahamas;
const Country& Country::Bahrain = Made().Bahrain;
const Country& Country::Bangladesh = Made().Bangladesh;
const Country& Country::Barbados = Made().Barbados;
const Country& Country::Belarus = Made().Belarus;
const Country& Country::Belgium = Made().Belgium;
const Country& Country::Belize = Made().Belize;
const Country& Country::Benin = Made().Benin;
const Country& Country::Bhutan = Made().Bhutan;
const Country& Country::Bolivia = Made().Bolivia;
const Country& Country::BosniaAndHerzegovina = Made().BosniaAndHerzegovina;
const Country& Country::Botswana = Made().Botswana;
const Country& Country::Brazil = Made().Brazil;
const Country& Country::Brunei = Made().Brunei;
const Country& Country::Bulgaria = Made().Bulgaria;
const Country& Country::BurkinaFaso = Made().BurkinaFaso;
const Country& Country::Burundi = Made().Burundi;
const Country& Country::CaboVerde = Made().CaboVerde;
const Country& Country::Cambodia = Made().Cambodia;
const Country& Country::Cameroon = Made().Cameroon;
const Country& Country::Canada = Made().Canada;
const Country& Country::CentralAfricanRepublic = Made().CentralAfricanRepublic;
const Country& Country::Chad = Made().Chad;
const Country& Country::Chile = Made().Chile;
const Country& Country::China = Made().China;
const Country& Country::Colombia = Made().Colombia;
const Country& Country::Comoros = Made().Comoros;
const Country& Country::Congo = Made().Congo;
const Country& Country::CostaRica = Made().CostaRica;
const Country& Country::CoteDIvoire = Made().CoteDIvoire;
const Country& Country::Croatia = Made().Croatia;
const Country& Country::Cuba = Made().Cuba;
const Country& Country::Cyprus = Made().Cyprus;
const Country& Country::CzechRepublic = Made().CzechRepublic;
const Country& Country::DemocraticRepublicOfTheCongo = Made().DemocraticRepublicOfTheCongo;
const Country& Country::Denmark = Made().Denmark;
const Country& Country::Djibouti = Made().Djibouti;
const Country& Country::Dominica = Made().Dominica;
const Country& Country::DominicanRepublic = Made().DominicanRepublic;
const Country& Country::Ecuador = Made().Ecuador;
const Country& Country::Egypt = Made().Egypt;
const Country& Country::ElSalvador = Made().ElSalvador;
const Country& Country::EquatorialGuinea = Made().EquatorialGuinea;
const Country& Country::Eritrea = Made().Eritrea;
const Country& Country::Estonia = Made().Estonia;
const Country& Country::Eswatini = Made().Eswatini;
const Country& Country::Ethiopia = Made().Ethiopia;
const Country& Country::Fiji = Made().Fiji;
const Country& Country::Finland = Made().Finland;
const Country& Country::France = Made().France;
const Country& Country::Gabon = Made().Gabon;
const Country& Country::Gambia = Made().Gambia;
const Country& Country::Georgia = Made().Georgia;
const Country& Country::Germany = Made().Germany;
const Country& Country::Ghana = Made().Ghana;
const Country& Country::Greece = Made().Greece;
const Country& Country::Grenada = Made().Grenada;
const Country& Country::Guatemala = Made().Guatemala;
const Country& Country::Guinea = Made().Guinea;
// Both sides of such a line have the same type, so the compiler accepts a wrong pairing, say
// Guinea bound to GuineaBissau. Check that the two names agree whenever a line is copied.
const Country& Country::GuineaBissau = Made().GuineaBissau;
const Country& Country::Guyana = Made().Guyana;
const Country& Country::Haiti = Made().Haiti;
const Country& Country::HolySee = Made().HolySee;
const Country& Country::Honduras = Made().Honduras;
const Country& Country::HongKong = Made().HongKong;
const Country& Country::Hungary = Made().Hungary;
const Country& Country::Iceland = Made().Iceland;
const Country& Country::India = Made().India;
const Country& Country::Indonesia = Made().Indonesia;
const Country& Country::Iran = Made().Iran;
const Country& Country::Iraq = Made().Iraq;
const Country& Country::Ireland = Made().Ireland;
const Country& Country::Israel = Made().Israel;
const Country& Country::Italy = Made().Italy;
const Country& Country::Jamaica = Made().Jamaica;
const Country& Country::Japan = Made().Japan;
const Country& Country::Jordan = Made().Jordan;
const Country& Country::Kazakhstan = Made().Kazakhstan;
const Country& Country::Kenya = Made().Kenya;
const Country& Country::Kiribati = Made().Kiribati;
const Country& Country::Kuwait = Made().Kuwait;
const Country& Country::Kyrgyzstan = Made().Kyrgyzstan;
const Country& Country::Laos = Made().Laos;
const Country& Country::Latvia = Made().Latvia;
const Country& Country::Lebanon = Made().Lebanon;
const Country& Country::Lesotho = Made().Lesotho;
const Country& Country::Liberia = Made().Liberia;
const Country& Country::Libya = Made().Libya;
const Country& Country::Liechtenstein = Made().Liechtenstein;
const Country& Country::Lithuania = Made().Lithuania;
const Country& Country::Luxembourg = Made().Luxembourg;
const Country& Country::Madagascar = Made().Madagascar;
const Country& Country::Malawi = Made().Malawi;
const Country& Country::Malaysia = Made().Malaysia;
const Country& Country::Maldives = Made().Maldives;
const Country& Country::Mali = Made().Mali;
const Country& Country::Malta = Made().Malta;
const Country& Country::MarshallIslands = Made().MarshallIslands;
const Country& Country::Mauritania = Made().Mauritania;
const Country& Country::Mauritius = Made().Mauritius;
const Country& Country::Mexico = Made().Mexico;
const Country& Country::Micronesia = Made().Micronesia;
const Country& Country::Moldova = Made().Moldova;
const Country& Country::Monaco = Made().Monaco;
const Country& Country::Mongolia = Made().Mongolia;
const Country& Country::Montenegro = Made().Montenegro;
const Country& Country::Morocco = Made().Morocco;
const Country& Country::Mozambique = Made().Mozambique;
const Country& Country::Myanmar = Made().Myanmar;
const Country& Country::Namibia = Made().Namibia;
const Country& Country::Nauru = Made().Nauru;
const Country& Country::Nepal = Made().Nepal;
const Country& Country::Netherlands = Made().Netherlands;
const Country& Country::NewZealand = Made().NewZealand;
const Country& Country::Nicaragua = Made().Nicaragua;
const Country& Country::Niger = Made().Niger;
const Country& Country::Nigeria = Made().Nigeria;
// Compare countries by Code and not by address: this constant refers to the field in Entries,
// while Find("KP") points to the copy in the table. The strings are equal but the objects are not
// the same one.
const Country& Country::NorthKorea = Made().NorthKorea;
const Country& Country::NorthMacedonia = Made().NorthMacedonia;
const Country& Country::Norway = Made().Norway;
const Country& Country::Oman = Made().Oman;
const Country& Country::Pakistan = Made().Pakistan;
const Country& Country::Palau = Made().Palau;
const Country& Country::Palestine = Made().Palestine;
const Country& Country::Panama = Made().Panama;
const Country& Country::PapuaNewGuinea = Made().PapuaNewGuinea;
const Country& Country::Paraguay = Made().Paraguay;
const Country& Country::Peru = Made().Peru;
const Country& Country::Philippines = Made().Philippines;
const Country& Country::Poland = Made().Poland;
const Country& Country::Portugal = Made().Portugal;
const Country& Country::Qatar = Made().Qatar;
const Country& Country::Romania = Made().Romania;
const Country& Country::Russia = Made().Russia;
const Country& Country::Rwanda = Made().Rwanda;
const Country& Country::SaintKittsAndNevis = Made().SaintKittsAndNevis;
const Country& Country::SaintLucia = Made().SaintLucia;
const Country& Country::SaintVincentAndTheGrenadines = Made().SaintVincentAndTheGrenadines;
const Country& Country::Samoa = Made().Samoa;
const Country& Country::SanMarino = Made().SanMarino;
const Country& Country::SaoTomeAndPrincipe = Made().SaoTomeAndPrincipe;
const Country& Country::SaudiArabia = Made().SaudiArabia;
const Country& Country::Senegal = Made().Senegal;
const Country& Country::Serbia = Made().Serbia;
const Country& Country::Seychelles = Made().Seychelles;
const Country& Country::SierraLeone = Made().SierraLeone;
const Country& Country::Singapore = Made().Singapore;
const Country& Country::Slovakia = Made().Slovakia;
const Country& Country::Slovenia = Made().Slovenia;
const Country& Country::SolomonIslands = Made().SolomonIslands;
const Country& Country::Somalia = Made().Somalia;
const Country& Country::SouthAfrica = Made().SouthAfrica;
const Country& Country::SouthKorea = Made().SouthKorea;
const Country& Country::SouthSudan = Made().SouthSudan;
const Country& Country::Spain = Made().Spain;
const Country& Country::SriLanka = Made().SriLanka;
const Country& Country::Sudan = Made().Sudan;
const Country& Country::Suriname = Made().Suriname;
const Country& Country::Sweden = Made().Sweden;
const Country& Country::Switzerland = Made().Switzerland;
const Country& Country::Syria = Made().Syria;
const Country& Country::Taiwan = Made().Taiwan;
const Country& Country::Tajikistan = Made().Tajikistan;
const Country& Country::Tanzania = Made().Tanzania;
const Country& Country::Thailand = Made().Thailand;
const Country& Country::TimorLeste = Made().TimorLeste;
const Country& Country::Togo = Made().Togo;
const Country& Country::Tonga = Made().Tonga;
const Country& Country::TrinidadAndTobago = Made().TrinidadAndTobago;
const Country& Country::Tunisia = Made().Tunisia;
const Country& Country::Turkey = Made().Turkey;
const Country& Country::Turkmenistan = Made().Turkmenistan;
const Country& Country::Tuvalu = Made().Tuvalu;
const Country& Country::Uganda = Made().Uganda;
const Country& Country::Ukraine = Made().Ukraine;
const Country& Country::UnitedArabEmirates = Made().UnitedArabEmirates;
const Country& Country::UnitedKingdom = Made().UnitedKingdom;
const Country& Country::UnitedStates = Made().UnitedStates;
const Country& Country::Uruguay = Made().Uruguay;
const Country& Country::Uzbekistan = Made().Uzbekistan;
const Country& Country::Vanuatu = Made().Vanuatu;
const Country& Country::Venezuela = Made().Venezuela;
const Country& Country::Vietnam = Made().Vietnam;
const Country& Country::Yemen = Made().Yemen;
const Country& Country::Zambia = Made().Zambia;
// A new country needs a field in Entries, which alone makes Find and Countries see it. To be
// usable by name it also needs a static member in the class and a reference in this list.
const Country& Country::Zimbabwe = Made().Zimbabwe;

}  // namespace backend_base

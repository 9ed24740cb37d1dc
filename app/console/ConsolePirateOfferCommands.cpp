/*
 * Registers the commands that create, expire and print pirate offers. Creating and expiring go to
 * PirateOfferSystems, while the possible offers are printed by GeneratePirateOfferSystem.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/shop/pirate_offers/PirateOfferSystems.h"

void ConsoleCommandTable::RegisterPirateOffers(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("create_pirate_offer", &PirateOfferSystems::CreateOffer);
  builder.VelkConsoleCommand("expire_pirate_offer", &PirateOfferSystems::ExpireOffer);
  builder.VelkConsoleCommand("print_possible_pirate_offers", &GeneratePirateOfferSystem::PrintPossibleOffers);
}

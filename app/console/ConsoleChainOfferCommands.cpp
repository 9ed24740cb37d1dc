/*
 * Registers the console command that shows the current chain offer; it names no parameters.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/shop/chain_offers/ChainOfferStatusSystem.h"

void ConsoleCommandTable::RegisterChainOffers(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("show_chain_offer", &ChainOfferStatusSystem::ShowCurrentChainOffer);
}

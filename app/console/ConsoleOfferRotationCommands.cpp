/*
 * Registers two console commands for the rotating offer: one resets it, the other prints the
 * offers that are possible.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/shop/offer_rotation/OfferRotationSystem.h"

void ConsoleCommandTable::RegisterOfferRotation(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("reset_rotating_offer", &OfferRotationSystem::ResetRotatingOffer);
  builder.VelkConsoleCommand("print_possible_rotating_offers", &OfferRotationSystem::PrintPossibleOffers);
}

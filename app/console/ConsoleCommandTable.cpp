/*
 * Calls the register methods one after another on the same builder, so each part adds its entries
 * behind those of the parts before it. Moving a call therefore moves that part's commands in the
 * console's lists, and a new part joins the table through a call here.
 */
#include "app/console/ConsoleCommandTable.h"

void ConsoleCommandTable::RegisterAll(VelkConsoleBuilder& builder) {
  RegisterConsoleBuiltins(builder);
  RegisterConsoleLog(builder);
  RegisterSnapshot(builder);
  // The game's parts.
  RegisterCurrencies(builder);
  RegisterPlayerLevel(builder);
  RegisterIslandBoard(builder);
  RegisterPlants(builder);
  RegisterProduction(builder);
  RegisterGoldenBushes(builder);
  RegisterPremiumLand(builder);
  RegisterPremiumSea(builder);
  RegisterTimedBoosters(builder);
  RegisterSeaCrates(builder);
  RegisterItems(builder);
  RegisterSegmentation(builder);
  RegisterOfferRotation(builder);
  RegisterPirateOffers(builder);
  RegisterChainOffers(builder);
  RegisterTutorial(builder);
  RegisterDungeonSkills(builder);
  RegisterInGameEvents(builder);
  RegisterGenericPopup(builder);
  RegisterTestVariants(builder);
  RegisterServiceTests(builder);
  RegisterAdverts(builder);
  RegisterInvites(builder);
}

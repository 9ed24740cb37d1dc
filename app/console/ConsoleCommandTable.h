#pragma once

class VelkConsoleBuilder;

// Every developer-console command, property and quick-access entry, in one
// fixed order: the order of this table is the registration order, which
// `cmdlist`, the name suggestions and the quick-access menu show. It runs,
// one part after another:
//   1. the console's built-ins (help, cmdlist, clear_history, print);
//   2. the console log's (clear);
//   3. the snapshot tool's;
//   4. the game's parts, in the order written in RegisterAll.
// Each part has its own file, so that no file includes every feature.
class ConsoleCommandTable {
 public:
  static void RegisterAll(VelkConsoleBuilder& builder);

  static void RegisterConsoleBuiltins(VelkConsoleBuilder& builder);
  static void RegisterConsoleLog(VelkConsoleBuilder& builder);
  static void RegisterSnapshot(VelkConsoleBuilder& builder);

  // The game's parts.
  static void RegisterCurrencies(VelkConsoleBuilder& builder);
  static void RegisterPlayerLevel(VelkConsoleBuilder& builder);
  static void RegisterIslandBoard(VelkConsoleBuilder& builder);
  static void RegisterPlants(VelkConsoleBuilder& builder);
  static void RegisterProduction(VelkConsoleBuilder& builder);
  static void RegisterGoldenBushes(VelkConsoleBuilder& builder);
  static void RegisterPremiumLand(VelkConsoleBuilder& builder);
  static void RegisterPremiumSea(VelkConsoleBuilder& builder);
  static void RegisterTimedBoosters(VelkConsoleBuilder& builder);
  static void RegisterSeaCrates(VelkConsoleBuilder& builder);
  static void RegisterItems(VelkConsoleBuilder& builder);
  static void RegisterSegmentation(VelkConsoleBuilder& builder);
  static void RegisterOfferRotation(VelkConsoleBuilder& builder);
  static void RegisterPirateOffers(VelkConsoleBuilder& builder);
  static void RegisterChainOffers(VelkConsoleBuilder& builder);
  static void RegisterTutorial(VelkConsoleBuilder& builder);
  static void RegisterDungeonSkills(VelkConsoleBuilder& builder);
  static void RegisterInGameEvents(VelkConsoleBuilder& builder);
  static void RegisterGenericPopup(VelkConsoleBuilder& builder);
  static void RegisterTestVariants(VelkConsoleBuilder& builder);
  // The engagement, ads and storage services' console tests.
  static void RegisterServiceTests(VelkConsoleBuilder& builder);
  static void RegisterAdverts(VelkConsoleBuilder& builder);
  static void RegisterInvites(VelkConsoleBuilder& builder);
};

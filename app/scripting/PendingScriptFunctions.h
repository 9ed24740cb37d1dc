#pragma once

#include "framework/script/PendingVelkScriptFunction.h"

// The registered script functions whose features are not built yet, under
// their final class names, grouped by the folder they will live in. When a
// feature lands, its real class replaces the line here and the registration
// table includes the feature's header instead.

// Equipment and combat: game/combat/

// World map, islands and chapters: game/map/

// Live-ops events and mini-games: game/events/
ISLES_PENDING_SCRIPT_FUNCTION(StartDarkestDungeonEventVSF, "StartDarkestDungeonEvent");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonTestRoomVSF, "DarkestDungeon_TestRoom");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonRewardRoomVSF, "DarkestDungeon_RewardRoom");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonTorchRoomVSF, "DarkestDungeon_TorchRoom");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonTraderRoomVSF, "DarkestDungeon_TraderRoom");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonCheckpointRoomVSF, "DarkestDungeon_CheckpointRoom");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonTorchLevelVSF, "DarkestDungeonTorchLevel");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonRoomPassedVSF, "DarkestDungeon_RoomPassed");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonGamblerRoomVSF, "DarkestDungeon_GamblerRoom");
ISLES_PENDING_SCRIPT_FUNCTION(DarkestDungeonRoomIsNotVSF, "DarkestDungeonRoomIsNot");
ISLES_PENDING_SCRIPT_FUNCTION(EnterDarkestDungeonEventVSF, "EnterDarkestDungeonEvent");
ISLES_PENDING_SCRIPT_FUNCTION(EndDarkestDungeonEventVSF, "EndDarkestDungeonEvent");

// Shop, offers, passes, funds and daily rewards: game/shop/
ISLES_PENDING_SCRIPT_FUNCTION(UnlockFundStageVSF, "UnlockFundStage");
ISLES_PENDING_SCRIPT_FUNCTION(UnlockIslandPassVSF, "UnlockIslandPass");
ISLES_PENDING_SCRIPT_FUNCTION(IslandFundVSF, "IslandFund");
ISLES_PENDING_SCRIPT_FUNCTION(SeasonPassFundVSF, "SeasonPassFund");
ISLES_PENDING_SCRIPT_FUNCTION(ExtendIslandPassVSF, "ExtendIslandPass");
ISLES_PENDING_SCRIPT_FUNCTION(CompletePirateOfferVSF, "CompletePirateOffer");
ISLES_PENDING_SCRIPT_FUNCTION(ExpiredAndNotActiveShopProductVSF, "ExpiredAndNotActiveShopProduct");
ISLES_PENDING_SCRIPT_FUNCTION(NotPurchasedShopProductVSF, "NotPurchasedShopProduct");
ISLES_PENDING_SCRIPT_FUNCTION(CompareVSF, "Compare");
ISLES_PENDING_SCRIPT_FUNCTION(BetweenVSF, "Between");
ISLES_PENDING_SCRIPT_FUNCTION(CompleteSegmentedOfferVSF, "CompleteSegmentedOffer");
ISLES_PENDING_SCRIPT_FUNCTION(NotPurchasedShopProductWithTagVSF, "NotPurchasedShopProductWithTag");

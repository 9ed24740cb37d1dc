/*
 * Ready-made keys for the stats that code refers to by name, and an array holding all of them.
 * Each text equals its identifier, and equality and hashing use only that text, so a constant
 * finds the same dictionary entry as a key read from data. The array copies the constants, which
 * is why it has to stay below them.
 */
#pragma once

#include <array>

#include "core/stats/StatAttribute.h"

// The stats the game itself names; configuration may name others by any text.
namespace HeroStatTypes {

// Changing a text makes the constant a different key: values stored under the old text are no
// longer found through it, and UnitStatExtensions reads them as 0.
inline const StatAttribute HARVEST_RADIUS{"HARVEST_RADIUS"};
inline const StatAttribute COLLECT_RADIUS{"COLLECT_RADIUS"};
inline const StatAttribute SPEED{"SPEED"};
// Keys match on their whole text, so a buff of SPEED does not reach SWIMMING_SPEED.
inline const StatAttribute SWIMMING_SPEED{"SWIMMING_SPEED"};
// A chance is computed like any other stat, as multipliers times the sum of base and additive
// buffs. UnitStatExtensions does not clamp it, so a reader that needs a range has to apply it.
inline const StatAttribute EXTRA_DROP_CHANCE{"EXTRA_DROP_CHANCE"};
inline const StatAttribute EXTRA_DROP_AMOUNT{"EXTRA_DROP_AMOUNT"};
inline const StatAttribute BLUEPRINT_DROP_CHANCE{"BLUEPRINT_DROP_CHANCE"};
inline const StatAttribute EVENT_SPAWN_CHANCE{"EVENT_SPAWN_CHANCE"};
inline const StatAttribute ORDER_PRICE_MULTIPLIER{"ORDER_PRICE_MULTIPLIER"};
inline const StatAttribute ORDER_REQ_REDUCE{"ORDER_REQ_REDUCE"};
inline const StatAttribute SUPER_HARVEST_COOLDOWN{"SUPER_HARVEST_COOLDOWN"};
inline const StatAttribute SUPER_HARVEST_RANGE{"SUPER_HARVEST_RANGE"};
inline const StatAttribute BOARD_LIMIT{"BOARD_LIMIT"};
inline const StatAttribute SPAWN_TIME{"SPAWN_TIME"};
inline const StatAttribute DROP_MATERIALS_COOLDOWN{"DROP_MATERIALS_COOLDOWN"};
inline const StatAttribute DROP_MATERIALS_AMOUNT{"DROP_MATERIALS_AMOUNT"};
inline const StatAttribute HEALTH{"HEALTH"};
inline const StatAttribute DAMAGE{"DAMAGE"};
// ATTACK_TIME and ATTACK_SPEED are separate entries; the stat code does not derive one from the
// other, so a buff of one leaves the other as it was.
inline const StatAttribute ATTACK_TIME{"ATTACK_TIME"};
inline const StatAttribute ATTACK_SPEED{"ATTACK_SPEED"};
inline const StatAttribute IDLE_GAIN{"IDLE_GAIN"};
inline const StatAttribute DUNGEON_DROP_BLUEPRINT{"DUNGEON_DROP_BLUEPRINT"};
inline const StatAttribute DUNGEON_DROP_DIAMOND{"DUNGEON_DROP_DIAMOND"};
inline const StatAttribute DUNGEON_DROP_COIN_VALUE{"DUNGEON_DROP_COIN_VALUE"};
inline const StatAttribute DUNGEON_DROP_DUNGEON_TICKET_VALUE{"DUNGEON_DROP_DUNGEON_TICKET_VALUE"};
inline const StatAttribute ATTACK_RANGE{"ATTACK_RANGE"};
inline const StatAttribute IGNORE_DAMAGE_CHANCE{"IGNORE_DAMAGE_CHANCE"};
inline const StatAttribute MOVE_RANGE{"MOVE_RANGE"};
inline const StatAttribute ICE_BLAST_COOLDOWN{"ICE_BLAST_COOLDOWN"};
inline const StatAttribute ICE_BLAST_FREEZE_DURATION{"ICE_BLAST_FREEZE_DURATION"};
inline const StatAttribute ICE_BLAST_FREEZE_SLOWDOWN{"ICE_BLAST_FREEZE_SLOWDOWN"};
inline const StatAttribute NINJA_STAR_COOLDOWN{"NINJA_STAR_COOLDOWN"};
inline const StatAttribute NINJA_STAR_DAMAGE_FALL_OFF{"NINJA_STAR_DAMAGE_FALL_OFF"};
// A new constant also belongs in the array below, with its size raised from 34. More entries than
// the size do not compile, but a size larger than the list does, and fills the rest with empty
// ids.
inline const StatAttribute NINJA_STAR_BOUNCE_COUNT{"NINJA_STAR_BOUNCE_COUNT"};

// All of them, in this order.
inline const std::array<StatAttribute, 34> All = {
    HARVEST_RADIUS,
    COLLECT_RADIUS,
    SPEED,
    SWIMMING_SPEED,
    EXTRA_DROP_CHANCE,
    EXTRA_DROP_AMOUNT,
    BLUEPRINT_DROP_CHANCE,
    EVENT_SPAWN_CHANCE,
    ORDER_PRICE_MULTIPLIER,
    ORDER_REQ_REDUCE,
    SUPER_HARVEST_COOLDOWN,
    SUPER_HARVEST_RANGE,
    BOARD_LIMIT,
    SPAWN_TIME,
    DROP_MATERIALS_COOLDOWN,
    DROP_MATERIALS_AMOUNT,
    HEALTH,
    DAMAGE,
    ATTACK_TIME,
    ATTACK_SPEED,
    IDLE_GAIN,
    DUNGEON_DROP_BLUEPRINT,
    DUNGEON_DROP_DIAMOND,
    DUNGEON_DROP_COIN_VALUE,
    DUNGEON_DROP_DUNGEON_TICKET_VALUE,
    ATTACK_RANGE,
    IGNORE_DAMAGE_CHANCE,
    MOVE_RANGE,
    ICE_BLAST_COOLDOWN,
    ICE_BLAST_FREEZE_DURATION,
    ICE_BLAST_FREEZE_SLOWDOWN,
    NINJA_STAR_COOLDOWN,
    NINJA_STAR_DAMAGE_FALL_OFF,
    NINJA_STAR_BOUNCE_COUNT,
};

}  // namespace HeroStatTypes

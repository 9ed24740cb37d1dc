#pragma once

#include <cstdint>

#include "framework/script/AbstractVelkScriptFunction.h"

enum class ItemRarity : int32_t;

// "GetGearUpOfferRarity": the rarity a gear-up offer proposes, one step
// above the player's average best dungeon gear. Picked once per evaluation:
// later calls of the same evaluation read it back.
class GetGearUpOfferRarityVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;

  // The rarity one chain step above the rounded (halves to even) average of
  // the best owned "Weapon", "Ring", "Armor" and "Amulet" indices, a type
  // without items counting 0; Common past the Weapon chain's end.
  static ItemRarity GetHighestRarity();

  // Opens the offer popup of the i-th gear-up offer, the record named
  // after it with i at its end.
  static void Show(int32_t i);
};

#pragma once

#include <cstdint>
#include <string>

#include "generated/game/island/boosters/boosters.ecs.h"

class Contexts;
class ChargedBooster;
class GameContext;
class MetaContext;

// The ready, active and recharge life cycle the charged boosters share,
// their activation and paid skip, and what their buttons count.
namespace BoosterExtensions {

using EffectHook = void (*)(Contexts&);

bool IsAllowed(const MetaContext& meta, WorldConfigComponent_Booster bit);
// The world allows the booster and no event reward popup is open.
bool CanRun(const MetaContext& meta, const ChargedBooster& booster);

// One frame of the booster's life cycle. An activation runs only while
// `running`; a recharge runs always. True when an active step ran.
bool RunLifeCycle(Contexts& contexts, const ChargedBooster& booster, float dt, bool running, EffectHook apply,
                  EffectHook remove);

// Starts an activation whatever the state.
void Activate(MetaContext& meta, const ChargedBooster& booster);
// Skips the recharge: one token, or without tokens `price` diamonds. False
// with nothing changed when the diamonds do not reach.
bool SkipRecharge(MetaContext& meta, const ChargedBooster& booster, float price);
// The diamonds a skip costs `timer` seconds into a recharge: the share of
// the recharge left, rounded half to even, at least 1.
float SkipPrice(float rechargeCost, float rechargeDuration, float timer);
// Back to READY (the developer reset commands).
void Reset(MetaContext& meta, const ChargedBooster& booster);

// Ready boosters plus their tokens, over the boosters the player has
// reached and the world allows.
int32_t ReadyBoosterCount(MetaContext& meta);

// Starts the double-order-gold boost for `seconds`, or lengthens a running
// one and its total by them, in place: its timer announces the change at
// its next whole second.
void AddOrderGoldBoostTime(GameContext& game, double seconds);

// The analytics "booster" event, when the services run.
void SendBoosterEvent(const std::string& type, const std::string& state);

}  // namespace BoosterExtensions

#pragma once

class ConfigContext;
class ConfigEntity;
class GameContext;
class HeroBotVisualData;
class MetaContext;
struct HeroBotConfigComponent;

namespace HeroBotExtensions {

// Seconds of one activation: the longer time once the bot boost is bought.
double GetActiveTime(const MetaContext& meta, const HeroBotConfigComponent& config);
// The bot's unlock script says so; false without a script or when the
// script does not answer with a truth value (logged).
bool IsUnlocked(const HeroBotConfigComponent& config);
// The configuration entity of the bot the loaded world names by
// `heroBotDataId`; null without a world, with an empty id or with one that
// names no bot configuration.
ConfigEntity* GetWorldBotConfig(GameContext& game, ConfigContext& config);
// The visual data at the configuration's `visualData`, loaded on the first
// read and kept in its `data`; null without a path, and null (logged) when
// nothing can be read there, tried again on the next read.
const HeroBotVisualData* VisualData(HeroBotConfigComponent& config);

}  // namespace HeroBotExtensions

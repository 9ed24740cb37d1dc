#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "StartDarkestDungeonEvent": the event's start script; gives the event
// entity ("entity") an empty checkpoint unless it has one. Sandbox calls and
// calls without the entity do nothing.
class StartDarkestDungeonEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EnterDarkestDungeonEvent": while the event is Started, asks for the
// dungeon state behind the "darkest_dungeon" transition; with the argument
// "use_checkpoint" the run resumes at the saved checkpoint.
class EnterDarkestDungeonEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EndDarkestDungeonEvent": the event's end script; hands the event entity to
// the framework's reward collection, in sandbox calls too.
class EndDarkestDungeonEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "DarkestDungeonRoomIsNot": whether the current room's type is not `roomId`.
class DarkestDungeonRoomIsNotVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> roomId;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DarkestDungeon_RoomPassed": whether the hero has entered `room` rooms.
class DarkestDungeonRoomPassedVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> room;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DarkestDungeonTorchLevel": how far the torch has burnt below `maxPct`,
// less `minusPct`, between 0 and `limit`.
class DarkestDungeonTorchLevelVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> maxPct;
  VelkScriptProperty<float> minusPct;
  VelkScriptProperty<float> limit;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

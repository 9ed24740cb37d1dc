/*
 * Declares one script function per task kind over a shared base. The base class runs the whole
 * call, and a kind supplies only its argument names, its starting amount and the mark it puts on
 * the new entity. A new kind therefore needs a constructor, which fixes the names used by scripts
 * and descriptions, and an AddKind.
 */
#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

class QuestEntity;

// The functions a task configuration's script names: each makes a task of
// its kind with its goal, or, in a preview, only reports the goal under its
// argument's name.
class TaskVSF : public AbstractVelkScriptFunction {
 public:
  // The amount at which the task becomes ready; it is copied into the task at creation.
  VelkScriptProperty<double> goal;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  // Keeps the pointer, not a copy, so the name must outlive the object; the kinds here pass string
  // literals.
  explicit TaskVSF(const char* goalName) : goalName_(goalName) {}
  void DescribeFields(ScriptFields& fields) override;
  // What the task counts from when it is made.
  virtual double StartAmount() const { return 0; }
  // Execute calls this after the task component is added, with non-null data and never in a
  // sandbox, so an override may change the entity freely.
  virtual void AddKind(QuestEntity& task, FunctionData* functionData) const = 0;

 private:
  // Names both the script field and the reported value: with "amount", a description's {amount} is
  // filled with the goal.
  const char* goalName_;
};

// A task kind that reads one text argument into its kind component.
class TextTaskVSF : public TaskVSF {
 public:
  // Read only by AddKind. Execute reports the goal alone, so a preview does not put this text into
  // the return data.
  VelkScriptProperty<std::string> text;

 protected:
  // The two names must differ, as both become fields of the same function.
  TextTaskVSF(const char* goalName, const char* textName) : TaskVSF(goalName), textName_(textName) {}
  void DescribeFields(ScriptFields& fields) override;

 private:
  const char* textName_;
};

class ActivateBoostersTaskVSF final : public TaskVSF {
 public:
  ActivateBoostersTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class CollectMaterialTaskVSF final : public TaskVSF {
 public:
  CollectMaterialTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class CollectUniqueItemTaskVSF final : public TaskVSF {
 public:
  CollectUniqueItemTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class CompleteEventStagesTaskVSF final : public TaskVSF {
 public:
  CompleteEventStagesTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class CompleteOrdersTaskVSF final : public TaskVSF {
 public:
  CompleteOrdersTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

// The text names the currency and is kept in the kind component, so tasks for different currencies
// share one class.
class EarnCurrencyTaskVSF final : public TextTaskVSF {
 public:
  EarnCurrencyTaskVSF() : TextTaskVSF("amount", "currency") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class HarvestMaterialTaskVSF final : public TaskVSF {
 public:
  HarvestMaterialTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class LevelUpTaskVSF final : public TaskVSF {
 public:
  LevelUpTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

// "LoginTask": counts the days with a login, the day it is made included.
class LoginTaskVSF final : public TaskVSF {
 public:
  LoginTaskVSF() : TaskVSF("amount") {}

 protected:
  // With a goal of 3 the task starts at 1 of 3; with a goal of 1 it is ready as soon as it is
  // made, since IsReady accepts current equal to goal.
  double StartAmount() const override { return 1; }
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class OpenGameTaskVSF final : public TaskVSF {
 public:
  OpenGameTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

// The goal is called "level" here, so scripts and descriptions must use {level}, not {amount}.
class ReachDungeonLevelTaskVSF final : public TaskVSF {
 public:
  ReachDungeonLevelTaskVSF() : TaskVSF("level") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class ReachLevelTaskVSF final : public TaskVSF {
 public:
  ReachLevelTaskVSF() : TaskVSF("level") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

// Takes the same arguments as EarnCurrencyTaskVSF but stores the currency in a different
// component, which is what tells the two kinds apart.
class SpendCurrencyTaskVSF final : public TextTaskVSF {
 public:
  SpendCurrencyTaskVSF() : TextTaskVSF("amount", "currency") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class UpgradeItemTaskVSF final : public TaskVSF {
 public:
  UpgradeItemTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

// The goal is the level and the text is the item type; the target level goes into the task
// component like any other goal, and only the type goes into the kind component.
class UpgradeItemTypeToLevelTaskVSF final : public TextTaskVSF {
 public:
  UpgradeItemTypeToLevelTaskVSF() : TextTaskVSF("level", "type") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

class UpgradeMaterialTaskVSF final : public TaskVSF {
 public:
  UpgradeMaterialTaskVSF() : TaskVSF("amount") {}

 protected:
  void AddKind(QuestEntity& task, FunctionData* functionData) const override;
};

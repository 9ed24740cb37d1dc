#pragma once

#include <string>

class MetaEntity;
class QuestEntity;

namespace TaskExtensions {

enum class Status : int32_t { Active = 0, Ready = 1, Completed = 2 };

Status GetStatus(const QuestEntity& task);
// Reached its goal and not claimed yet.
bool IsReady(const QuestEntity& task);

// The task's "Tasks/desc/<id>" text with its {placeholders} filled from what
// its script reads for the current step.
std::string GetTaskDescription(const QuestEntity& task);
// Fills `text`'s {placeholders} as the description does; names the script
// does not report stay as they are.
std::string FillDescription(std::string text, const QuestEntity& task);

// A task of the set waits to be claimed, or one of its chests does.
bool HasReadyTask(const MetaEntity& set);
// The first task of the set that waits to be claimed, if any.
QuestEntity* FindReadyTask(const MetaEntity& set);

}  // namespace TaskExtensions

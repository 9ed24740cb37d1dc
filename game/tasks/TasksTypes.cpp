/*
 * Ties each task view model class to the string name under which the registry knows it.
 */
#include "game/tasks/TasksTypes.h"

#include "game/tasks/tasks/TaskViewModels.h"
#include "platform/engine/TypeRegistry.h"

void RegisterTasksTypes(engine::TypeRegistry& registry) {
  registry.Register<TaskChestViewModel>("TaskChestViewModel");
  registry.Register<TaskSetViewModel>("TaskSetViewModel");
  registry.Register<TaskViewModel>("TaskViewModel");
}

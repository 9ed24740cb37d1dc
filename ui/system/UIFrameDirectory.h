#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"

class UIBase;

// A layer's frames by id and by class. Several frames of one class (the
// least frames) cannot be found by class.
class UIFrameDirectory {
 public:
  // `kind` names the frames in messages: "panel", "popup".
  explicit UIFrameDirectory(std::string kind) : kind_(std::move(kind)) {}

  // A second frame with the same id is an error.
  void Register(UIBase* frame);
  UIBase* Find(const std::string& id) const;
  // Null, with a warning, when several frames share the class.
  UIBase* ByClass(std::type_index type) const;
  bool Contains(const std::string& id) const { return byId_.contains(id); }

 private:
  std::string kind_;
  std::unordered_map<std::string, UIBase*> byId_;
  std::unordered_map<std::type_index, UIBase*> byClass_;
};

// The scene sets a layer's priority containers as two columns, priorities
// and transforms; these read and write one column of the rows.
namespace ui_priority_columns {

template <class Row, class P>
std::vector<P> Get(const std::vector<Row>& rows, P Row::*member) {
  std::vector<P> column;
  column.reserve(rows.size());
  for (const Row& row : rows) column.push_back(row.*member);
  return column;
}

template <class Row, class P>
void Set(std::vector<Row>& rows, P Row::*member, std::vector<P> column) {
  if (rows.size() < column.size()) rows.resize(column.size());
  for (size_t i = 0; i < column.size(); ++i) rows[i].*member = std::move(column[i]);
}

}  // namespace ui_priority_columns

#pragma once

#include <utility>
#include <vector>

// Lists of rows a scene file writes as columns ("layers.id",
// "layers.transform", "priorities.priority", ...): each column reads or
// writes one member of every row, and either column grows the list.
namespace ui_columns {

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

}  // namespace ui_columns

#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace qv::importing {

// A flow's checks of its rows against each other and against what the flow
// knows (the team's waiting invites, the league's teams): every row of a new
// file at once, then, as the user fixes or removes rows, only the rows the
// change can affect, so that a keystroke costs what it changes whatever the
// file's length. Rows are in line order throughout.
template <class Row>
class ImportRowChecks {
 public:
  virtual ~ImportRowChecks() = default;
  // Every row checked afresh.
  virtual void checkAll(std::vector<Row>& rows) = 0;
  // rows[index] held `before` and holds its fix now: it and the rows the fix
  // affects are checked again; their indices.
  virtual std::vector<int> checkFix(std::vector<Row>& rows, int index, const Row& before) = 0;
  // `removed` was taken out of the rows: the rows its going affects are
  // checked again; their indices.
  virtual std::vector<int> checkRemoval(std::vector<Row>& rows, const Row& removed) = 0;
};

// Checks made for each new file (they may keep an index of its rows).
template <class Row>
using MakeImportRowChecks = std::function<std::unique_ptr<ImportRowChecks<Row>>()>;

// The index of the row of the line, or -1; rows in line order.
template <class Row>
int indexOfLine(const std::vector<Row>& rows, int line) {
  const auto found =
      std::lower_bound(rows.begin(), rows.end(), line, [](const Row& row, int wanted) { return row.line < wanted; });
  return found != rows.end() && found->line == line ? static_cast<int>(found - rows.begin()) : -1;
}

}  // namespace qv::importing

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/docdb/field_path.h"
#include "platform/docdb/set_options.h"
#include "platform/docdb/timestamp.h"
#include "platform/docdb/value.h"

namespace qv::platform::docdb {

using FieldUpdates = std::vector<std::pair<FieldPath, Value>>;

// One write of a document, as plain data.
struct WriteOp {
  enum class Kind { Set, Merge, Update, Delete };
  Kind kind = Kind::Set;
  QString path;
  Map data;                                    // Set and Merge
  std::optional<std::vector<FieldPath>> mask;  // Merge: only these fields
  FieldUpdates updates;                        // Update
};

// A document a transaction read, as it was then (none: missing).
struct ReadRecord {
  QString path;
  std::optional<Map> seen;
};

// Refuses data the database would refuse ("invalid-argument"): transforms
// inside arrays, a delete outside a merge or update, conflicting paths,
// values nested past kMaxNestingDepth. Answers whether the write holds
// field transforms (a set without them is its own result).
bool validateWrite(const WriteOp& op);

// Refuses a resulting document the reader could not hold: nesting past
// kMaxNestingDepth however it came about (values, field paths, merges). A
// set without transforms that validateWrite passed always holds.
void checkStoredForm(const Map& document);

// The write ops behind references, batches and transactions.
WriteOp makeSetOp(const QString& path, Map data, const SetOptions& options);
WriteOp makeUpdateOp(const QString& path, FieldUpdates fields);
WriteOp makeDeleteOp(const QString& path);

bool hasTransforms(const Map& data);

// The document after the write, or none when it is deleted. An update of a
// missing document fails "not-found". Transforms resolve against `old` and `now`.
std::optional<Map> applyWrite(const WriteOp& op, const Map* old, Timestamp now);

}  // namespace qv::platform::docdb

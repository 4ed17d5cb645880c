#pragma once

#include <optional>
#include <vector>

#include "platform/docdb/field_path.h"
#include "platform/docdb/value.h"

namespace qv::platform::docdb {

enum class FilterOp {
  Less,
  LessOrEqual,
  Equal,
  NotEqual,
  GreaterOrEqual,
  Greater,
  ArrayContains,
  ArrayContainsAny,
  In,
  NotIn
};

struct Filter {
  FieldPath field;
  FilterOp op;
  Value value;
};

struct Order {
  FieldPath field;
  bool descending = false;
};

// A cursor position: values for the leading orders (the document name last
// when taken from a snapshot).
struct Bound {
  Array values;
  bool inclusive = true;
};

// What a query asks for, as plain data.
struct QuerySpec {
  QString path;  // a collection path, or the collection id of a group query
  bool group = false;
  std::vector<Filter> filters;
  std::vector<Order> orders;
  std::optional<qint64> limit;
  bool limitToLast = false;
  std::optional<Bound> start;
  std::optional<Bound> end;
};

}  // namespace qv::platform::docdb

/*
 * Builds, validates and applies single document writes. The make functions only fill a WriteOp;
 * validateWrite then checks it and tells whether it holds transforms, and applyWrite computes the
 * new document from the old one. applyWrite relies on that validation having passed, for instance
 * when it looks up mask fields. Inside it, plain values are put in place first and transforms run
 * afterwards against the document being built. Nothing is shared between calls, and the old
 * document is copied, not changed.
 */
#include "platform/docdb/write_op.h"

#include <algorithm>

#include "platform/docdb/document.h"
#include "platform/docdb/error.h"
#include "platform/docdb/invalid_argument.h"

namespace qv::platform::docdb {
namespace {

using Kind = FieldTransform::Kind;

constexpr int kMaxDepth = kMaxNestingDepth;
constexpr qint64 kMinSeconds = -62'135'596'800;  // 0001-01-01T00:00:00Z
constexpr qint64 kMaxSeconds = 253'402'300'799;  // 9999-12-31T23:59:59Z

// Whether a checked value held a field transform.
struct Seen {
  bool transforms = false;
};

// Declared ahead because checkValue and checkFields call each other for nested maps.
void checkFields(const Map& fields, bool inArray, bool allowDelete, int depth, Seen& seen);

[[noreturn]] void tooDeep() { refuseInvalidArgument("Values may nest at most 20 levels deep"); }

void checkText(const QString& text) {
  if (!isWellFormedText(text)) refuseInvalidArgument("Text is not well-formed UTF-16");
}

// `depth` is the level of this value, 0 for a document's own field, and each array or map around
// it adds one. `inArray` stays true for everything below an array, even within maps there.
// `allowDelete` is passed down through maps.
void checkValue(const Value& value, bool inArray, bool allowDelete, int depth, Seen& seen) {
  if (depth > kMaxDepth) tooDeep();
  const ValueType type = value.type();
  if (type == ValueType::String) {
    checkText(value.toString());
    return;
  }
  if (type == ValueType::Timestamp) {
    const Timestamp t = value.toTimestamp();
    if (t.nanoseconds < 0 || t.nanoseconds > 999'999'999 || t.seconds < kMinSeconds || t.seconds > kMaxSeconds) {
      refuseInvalidArgument("Timestamp out of range");
    }
    return;
  }
  if (const FieldTransform* t = value.asTransform()) {
    if (inArray) refuseInvalidArgument("Field transforms are not allowed inside arrays");
    if (t->kind == Kind::Delete && !allowDelete)
      refuseInvalidArgument("A field delete is only allowed in an update or a merge");
    seen.transforms = true;
    // Treating the operand as if it were in an array bars any transform nested inside it.
    if (t->operand) checkValue(*t->operand, true, false, depth + 1, seen);
    return;
  }
  if (const Array* array = value.asArray()) {
    for (const Value& element : *array) checkValue(element, true, false, depth + 1, seen);
  } else if (const Map* map = value.asMap()) {
    checkFields(*map, inArray, allowDelete, depth + 1, seen);
  }
}

void checkFields(const Map& fields, bool inArray, bool allowDelete, int depth, Seen& seen) {
  for (const auto& [key, element] : fields) {
    if (key.isEmpty()) refuseInvalidArgument("Field names may not be empty");
    checkText(key);
    checkValue(element, inArray, allowDelete, depth, seen);
  }
}

// Creates the maps missing on the way and overwrites anything else that blocks it: setting a.b to
// 1 in {a: 5} gives {a: {b: 1}}. The path must have at least one segment.
void setAt(Map& root, const QStringList& segments, Value value) {
  Map* current = &root;
  for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
    Value& next = (*current)[segments[i]];
    if (!next.asMap()) next = Map{};
    current = next.asMap();
  }
  (*current)[segments.back()] = std::move(value);
}

// Unlike setAt it creates nothing: if the path breaks off, the document stays as it is. A parent
// map left empty is kept.
void removeAt(Map& root, const QStringList& segments) {
  Map* current = &root;
  for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
    auto it = current->find(segments[i]);
    if (it == current->end() || !it->second.asMap()) return;
    current = it->second.asMap();
  }
  current->erase(segments.back());
}

Value increment(const Value* current, const Value& by) {
  // A missing or non-numeric field counts as zero, so the result is the operand itself.
  if (!current || !current->isNumber()) return by;
  if (current->type() == ValueType::Integer && by.type() == ValueType::Integer) {
    qint64 sum;
    if (__builtin_add_overflow(current->toInteger(), by.toInteger(), &sum)) {
      // Integer sums stop at the limits instead of wrapping. Overflow needs two operands of the
      // same sign, so the sign of `by` tells which limit was hit: the maximum plus 1 stays the
      // maximum.
      sum = by.toInteger() > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return sum;
  }
  // One double is enough to make the result a double: 1 and 0.5 give 1.5.
  return current->toDouble() + by.toDouble();
}

void applyTransform(Map& root, const FieldPath& path, const FieldTransform& t, Timestamp now) {
  // May point into `root`, so each case below finishes its result before setAt changes the map.
  const Value* current = lookupField(root, path);
  switch (t.kind) {
    case Kind::ServerTimestamp: setAt(root, path.segments(), now); return;
    case Kind::Increment: setAt(root, path.segments(), increment(current, *t.operand)); return;
    case Kind::ArrayUnion: {
      Array result = current && current->asArray() ? *current->asArray() : Array{};
      for (const Value& element : t.operand->toArray()) {
        // Searching the growing result also drops repeats within the operand: [1, 2] with [2, 3,
        // 3] becomes [1, 2, 3].
        if (std::find(result.begin(), result.end(), element) == result.end()) result.push_back(element);
      }
      setAt(root, path.segments(), std::move(result));
      return;
    }
    case Kind::ArrayRemove: {
      Array result = current && current->asArray() ? *current->asArray() : Array{};
      const Array& removed = t.operand->toArray();
      // Removes every equal element, so [1, 2, 1] without [1] is [2]. A field that is missing or
      // no array becomes an empty array.
      std::erase_if(result,
                    [&](const Value& v) { return std::find(removed.begin(), removed.end(), v) != removed.end(); });
      setAt(root, path.segments(), std::move(result));
      return;
    }
    case Kind::Delete: removeAt(root, path.segments()); return;
  }
}

// A map value without its transforms, collecting them with their paths.
Value stripTransforms(const Value& value, const FieldPath& at, std::vector<std::pair<FieldPath, FieldTransform>>& out) {
  const Map* map = value.asMap();
  // Arrays come back whole, as validation bars transforms inside them.
  if (!map) return value;
  Map stripped;
  for (const auto& [key, element] : *map) {
    if (const FieldTransform* t = element.asTransform()) {
      out.emplace_back(at.child(key), *t);
    } else {
      stripped.emplace(key, stripTransforms(element, at.child(key), out));
    }
  }
  return stripped;
}

// Replaces the field at `path` with `value`, then runs the transforms nested in it.
void replaceAt(Map& root, const FieldPath& path, const Value& value, Timestamp now) {
  if (const FieldTransform* t = value.asTransform()) {
    applyTransform(root, path, *t, now);
    return;
  }
  std::vector<std::pair<FieldPath, FieldTransform>> transforms;
  // The old value is replaced before nested transforms run, so they do not see it. With stats.n at
  // 5, updating stats to {n: increment 2} gives 2, whereas updating the path stats.n directly
  // gives 7.
  setAt(root, path.segments(), stripTransforms(value, path, transforms));
  for (const auto& [at, t] : transforms) applyTransform(root, at, t, now);
}

// Deep merge: maps are merged key by key, everything else replaces.
void mergeInto(Map& root, const FieldPath* prefix, const Map& data, Timestamp now) {
  for (const auto& [key, value] : data) {
    // The key becomes one segment as it stands, so a dot in it does not split it.
    const FieldPath path = prefix ? prefix->child(key) : FieldPath(QStringList{key});
    const Map* nested = value.asMap();
    // An empty map has no keys to merge and so replaces the field, which is how a merge can empty
    // one.
    if (nested && !nested->empty()) {
      mergeInto(root, &path, *nested, now);
    } else {
      replaceAt(root, path, value, now);
    }
  }
}

}  // namespace

WriteOp makeSetOp(const QString& path, Map data, const SetOptions& options) {
  WriteOp op;
  op.kind = options.merge ? WriteOp::Kind::Merge : WriteOp::Kind::Set;
  op.path = path;
  op.data = std::move(data);
  op.mask = options.mergeFields;
  return op;
}

WriteOp makeUpdateOp(const QString& path, FieldUpdates fields) {
  WriteOp op;
  op.kind = WriteOp::Kind::Update;
  op.path = path;
  op.updates = std::move(fields);
  return op;
}

WriteOp makeDeleteOp(const QString& path) {
  WriteOp op;
  op.kind = WriteOp::Kind::Delete;
  op.path = path;
  return op;
}

// Arrays are not searched, since a valid write has no transforms in them.
bool hasTransforms(const Map& data) {
  for (const auto& [key, value] : data) {
    if (value.asTransform()) return true;
    if (const Map* nested = value.asMap(); nested && hasTransforms(*nested)) return true;
  }
  return false;
}

// Throws on the first broken rule; otherwise returns whether the write holds a transform.
bool validateWrite(const WriteOp& op) {
  Seen seen;
  switch (op.kind) {
    case WriteOp::Kind::Set: checkFields(op.data, false, false, 0, seen); return seen.transforms;
    case WriteOp::Kind::Merge:
      checkFields(op.data, false, true, 0, seen);
      if (op.mask) {
        for (const FieldPath& field : *op.mask) {
          // applyWrite dereferences this same lookup without a test, so a missing field has to be
          // stopped here.
          if (!lookupField(op.data, field)) refuseInvalidArgument("A merge field is missing from the data");
        }
      }
      return seen.transforms;
    case WriteOp::Kind::Update:
      if (op.updates.empty()) refuseInvalidArgument("An update needs at least one field");
      for (size_t i = 0; i < op.updates.size(); ++i) {
        const FieldPath& field = op.updates[i].first;
        if (field.isDocumentId()) refuseInvalidArgument("The document id is not a field");
        for (const QString& segment : field.segments()) checkText(segment);
        // The path's own segments count: "a.b.c" puts its value two levels down.
        if (field.segments().size() - 1 > kMaxDepth) tooDeep();
        // The value starts at the level its path puts it on, so path and nesting share one limit.
        // The size was bounded just above, so the cast to int loses nothing.
        checkValue(op.updates[i].second, false, true, int(field.segments().size()) - 1, seen);
        // Each pair is compared in both directions, as the prefix test works one way. With "a" and
        // "a.b" together, the result would hang on their order.
        for (size_t j = 0; j < op.updates.size(); ++j) {
          if (i != j && op.updates[i].first.isPrefixOf(op.updates[j].first))
            refuseInvalidArgument("Update paths overlap");
        }
      }
      return seen.transforms;
    case WriteOp::Kind::Delete: return false;
  }
  return false;
}

namespace {

// Returns the deepest level reached, counting `value` itself as `level`: from 0, {a: [1]} gives 2.
int depthOf(const Value& value, int level) {
  int deepest = level;
  if (const Array* array = value.asArray()) {
    for (const Value& element : *array) deepest = std::max(deepest, depthOf(element, level + 1));
  } else if (const Map* map = value.asMap()) {
    for (const auto& [key, element] : *map) deepest = std::max(deepest, depthOf(element, level + 1));
  }
  return deepest;
}

}  // namespace

// Measures the finished document with the same count as checkValue, where a field's own value is
// level 0.
void checkStoredForm(const Map& document) {
  for (const auto& [key, value] : document) {
    if (depthOf(value, 0) > kMaxDepth) tooDeep();
  }
}

// A null `old` means there is no document, and an empty result means none is left. All server
// timestamps in one write share `now`.
std::optional<Map> applyWrite(const WriteOp& op, const Map* old, Timestamp now) {
  switch (op.kind) {
    case WriteOp::Kind::Delete: return std::nullopt;
    case WriteOp::Kind::Set: {
      // Starting from nothing means transforms in a set see no earlier value: an increment by 2
      // stores 2.
      Map result;
      for (const auto& [key, value] : op.data) replaceAt(result, FieldPath(QStringList{key}), value, now);
      return result;
    }
    case WriteOp::Kind::Merge: {
      Map result = old ? *old : Map{};
      if (!op.mask) {
        mergeInto(result, nullptr, op.data, now);
      } else {
        // A masked field is replaced whole, not merged: with {a: {y: 2}} stored and {a: {x: 1}}
        // given, mask "a" leaves {a: {x: 1}}, while a merge without a mask keeps both keys.
        for (const FieldPath& field : *op.mask) replaceAt(result, field, *lookupField(op.data, field), now);
      }
      return result;
    }
    case WriteOp::Kind::Update: {
      // Update is the one kind that needs an existing document; a merge starts from an empty map
      // instead.
      if (!old) throw DocDbError(ErrorCode::NotFound, QStringLiteral("No document to update"));
      Map result = *old;
      for (const auto& [field, value] : op.updates) replaceAt(result, field, value, now);
      return result;
    }
  }
  return std::nullopt;
}

}  // namespace qv::platform::docdb

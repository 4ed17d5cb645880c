/*
 * Turns database values, documents, queries, writes and read records into CBOR and back. Value
 * traffic meets in two recursive functions, encodeAt and decodeAt; the larger forms wrap their
 * results in arrays with fixed positions or in maps with short text keys. Writers check nothing,
 * while readers check shapes as they go and leave through refuse, so a caller gets a whole result
 * or an exception. decodeAt carries a depth count and a flag that admits transforms, which
 * decodeWrites alone turns on. No state is kept between calls.
 */
#include "platform/docdb/wire_values.h"

#include "platform/docdb/encoding.h"
#include "platform/docdb/error.h"

namespace qv::platform::docdb::wire {

namespace {

// Tags of our own for the two kinds CBOR has no type for.
constexpr auto kTimestampTag = QCborTag(0x5154);
constexpr auto kTransformTag = QCborTag(0x5155);

// Never returns, so code after a failed check may rely on the checked shape, and a switch case
// that ends in it cannot run on into the next one.
[[noreturn]] void refuse(const char* what) {
  throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("Malformed request: %1").arg(QLatin1String(what)));
}

// Declared ahead because arrays and values encode each other by recursion.
QCborValue encodeAt(const Value& value);

QCborArray encodeArray(const Array& values) {
  QCborArray out;
  for (const Value& value : values) out.append(encodeAt(value));
  return out;
}

QCborValue encodeAt(const Value& value) {
  switch (value.type()) {
    case ValueType::Null: return QCborValue(nullptr);
    case ValueType::Boolean: return QCborValue(value.toBool());
    case ValueType::Integer: return QCborValue(value.toInteger());
    case ValueType::Double: return QCborValue(value.toDouble());
    case ValueType::String: return QCborValue(value.toString());
    case ValueType::Bytes: return QCborValue(value.toBytes());
    case ValueType::Timestamp: {
      const Timestamp time = value.toTimestamp();
      return QCborValue(kTimestampTag, QCborArray{time.seconds, time.nanoseconds});
    }
    case ValueType::Array: return encodeArray(value.toArray());
    case ValueType::Map: return encodeMap(value.toMap());
    case ValueType::Transform: {
      const FieldTransform& transform = value.toTransform();
      // A transform without an operand gets a null in its place, so the array always has the two
      // entries decodeTransform insists on.
      const QCborValue operand = transform.operand ? encodeAt(*transform.operand) : QCborValue(nullptr);
      // The kind travels as its enum number: renumbering FieldTransform::Kind changes what a peer
      // built with the old numbers reads.
      return QCborValue(kTransformTag, QCborArray{int(transform.kind), operand});
    }
  }
  return QCborValue(nullptr);
}

// Transforms are instructions of a write; anywhere else they are refused.
Value decodeAt(const QCborValue& value, int depth, bool transforms = false);

Map decodeMapAt(const QCborValue& value, int depth, bool transforms = false) {
  if (!value.isMap()) refuse("not a map");
  // Also checked here because decodeMap and the other readers can enter at this function without
  // passing decodeAt.
  if (depth > encoding::kMaxReadDepth) refuse("nested too deep");
  Map out;
  const QCborMap map = value.toMap();
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (!it.key().isString()) refuse("a map key is not text");
    // Should the CBOR map hold the same key twice, the later entry wins.
    out.insert_or_assign(it.key().toString(), decodeAt(it.value(), depth + 1, transforms));
  }
  return out;
}

Value decodeTransform(const QCborValue& content, int depth) {
  // toArray gives an empty array for any other type, so taking the parts before the isArray test
  // does no harm.
  const QCborArray parts = content.toArray();
  if (!content.isArray() || parts.size() != 2 || !parts.at(0).isInteger()) refuse("bad transform");
  const qint64 kind = parts.at(0).toInteger();
  const QCborValue operand = parts.at(1);
  switch (kind) {
    // The two kinds without an operand ignore whatever stands in the second place.
    case int(FieldTransform::Kind::ServerTimestamp): return FieldValue::serverTimestamp();
    case int(FieldTransform::Kind::Delete): return FieldValue::deleteField();
    case int(FieldTransform::Kind::Increment):
      // Integer and double stay apart because applying an increment adds two integers exactly and
      // anything else as doubles.
      if (operand.isInteger()) return FieldValue::increment(operand.toInteger());
      if (operand.isDouble()) return FieldValue::increment(operand.toDouble());
      refuse("increment by a non-number");
    case int(FieldTransform::Kind::ArrayUnion):
    case int(FieldTransform::Kind::ArrayRemove): {
      if (!operand.isArray()) refuse("array transform without an array");
      // The transforms flag is left at false here, so a transform hidden among the elements is
      // refused even inside a write.
      Value elements = decodeAt(operand, depth + 1);
      return kind == int(FieldTransform::Kind::ArrayUnion) ? FieldValue::arrayUnion(elements.toArray())
                                                           : FieldValue::arrayRemove(elements.toArray());
    }
    default: refuse("unknown transform");
  }
}

Value decodeAt(const QCborValue& value, int depth, bool transforms) {
  // Tested before any descent, which bounds the recursion however deeply the input nests.
  if (depth > encoding::kMaxReadDepth) refuse("nested too deep");
  switch (value.type()) {
    case QCborValue::Null: return Value(nullptr);
    case QCborValue::False: return Value(false);
    case QCborValue::True: return Value(true);
    case QCborValue::Integer: return Value(value.toInteger());
    case QCborValue::Double: return Value(value.toDouble());
    case QCborValue::String: return Value(value.toString());
    case QCborValue::ByteArray: return Value::bytes(value.toByteArray());
    case QCborValue::Array: {
      Array out;
      // Elements inherit the flag, so in a write a transform inside an array still decodes here;
      // validateWrite is what refuses it.
      for (const QCborValue& element : value.toArray()) out.push_back(decodeAt(element, depth + 1, transforms));
      return Value(std::move(out));
    }
    // The depth is passed on unchanged, as the map itself sits at this level; decodeMapAt adds one
    // for its entries.
    case QCborValue::Map: return Value(decodeMapAt(value, depth, transforms));
    case QCborValue::Tag: {
      const QCborValue content = value.taggedValue();
      if (value.tag() == kTransformTag) {
        if (!transforms) refuse("a transform outside a write");
        return decodeTransform(content, depth);
      }
      if (value.tag() != kTimestampTag) refuse("unknown tag");
      const QCborArray parts = content.toArray();
      if (!content.isArray() || parts.size() != 2 || !parts.at(0).isInteger() || !parts.at(1).isInteger())
        refuse("bad timestamp");
      const qint64 nanos = parts.at(1).toInteger();
      // Nanoseconds count forward from the second, so 999'999'999 is the last one allowed. The
      // check also makes the narrowing to qint32 below lossless. The range of the seconds is not
      // looked at here but in validateWrite.
      if (nanos < 0 || nanos > 999'999'999) refuse("timestamp nanoseconds out of range");
      return Value(Timestamp{parts.at(0).toInteger(), qint32(nanos)});
    }
    // Undefined, unassigned simple values and the special types Qt makes of tags it knows, such as
    // date-times, end up here.
    default: refuse("unsupported value");
  }
}

QString decodeText(const QCborValue& value, const char* what) {
  if (!value.isString()) refuse(what);
  return value.toString();
}

// Segments travel as separate texts, so a name that contains a dot stays one segment: ["a.b"] and
// ["a", "b"] remain different paths.
QCborArray encodeFieldPath(const FieldPath& field) { return QCborArray::fromStringList(field.segments()); }

FieldPath decodeFieldPath(const QCborValue& value) {
  if (!value.isArray()) refuse("bad field path");
  QStringList segments;
  for (const QCborValue& segment : value.toArray()) segments.append(decodeText(segment, "bad field path"));
  return FieldPath(std::move(segments));
}

// toArray alone would turn a missing or mistyped entry into an empty list; this makes it a
// refusal, with `what` as the message.
QCborArray arrayOf(const QCborValue& value, const char* what) {
  if (!value.isArray()) refuse(what);
  return value.toArray();
}

QCborMap encodeBound(const Bound& bound) {
  QCborMap out;
  out.insert(QStringLiteral("v"), encodeArray(bound.values));
  out.insert(QStringLiteral("i"), bound.inclusive);
  return out;
}

// Cursor values start at depth 1, one level in, and may not hold transforms.
Bound decodeBound(const QCborValue& value) {
  if (!value.isMap()) refuse("bad cursor");
  const QCborMap map = value.toMap();
  Bound bound;
  for (const QCborValue& element : arrayOf(map.value(QStringLiteral("v")), "bad cursor"))
    bound.values.push_back(decodeAt(element, 1));
  // A missing or non-boolean flag counts as inclusive.
  bound.inclusive = map.value(QStringLiteral("i")).toBool(true);
  return bound;
}

// Only an explicit null means no map. An undefined value goes on to decodeMapAt and is refused
// there.
std::optional<Map> decodeOptionalMap(const QCborValue& value) {
  if (value.isNull()) return std::nullopt;
  return decodeMapAt(value, 0);
}

}  // namespace

// Encoding accepts a transform at any place, but decodeValue refuses it, so the round trip holds
// only for plain values.
QCborValue encodeValue(const Value& value) { return encodeAt(value); }
Value decodeValue(const QCborValue& value) { return decodeAt(value, 0); }

QCborMap encodeMap(const Map& data) {
  QCborMap out;
  for (const auto& [key, value] : data) out.insert(key, encodeAt(value));
  return out;
}

Map decodeMap(const QCborValue& value) { return decodeMapAt(value, 0); }

// A document is the pair of path and data; the null for a missing one cannot be confused with a
// document that has no fields, whose second part is an empty map.
QCborValue encodeDocument(const DocumentPtr& doc) {
  if (!doc) return QCborValue(nullptr);
  return QCborArray{doc->path, encodeMap(doc->data)};
}

DocumentPtr decodeDocument(const QCborValue& value) {
  if (value.isNull()) return nullptr;
  const QCborArray parts = arrayOf(value, "bad document");
  if (parts.size() != 2) refuse("bad document");
  return std::make_shared<const Document>(
      Document{decodeText(parts.at(0), "bad document path"), decodeMap(parts.at(1))});
}

QCborArray encodeDocuments(const std::vector<DocumentPtr>& docs) {
  QCborArray out;
  for (const DocumentPtr& doc : docs) out.append(encodeDocument(doc));
  return out;
}

std::vector<DocumentPtr> decodeDocuments(const QCborValue& value) {
  std::vector<DocumentPtr> out;
  for (const QCborValue& element : arrayOf(value, "bad documents")) {
    DocumentPtr doc = decodeDocument(element);
    // decodeDocument alone accepts null as a missing document, but a result list may only hold
    // documents that exist.
    if (!doc) refuse("a missing document among results");
    out.push_back(std::move(doc));
  }
  return out;
}

// Paths, flags, filters and orders are always written, even when empty. Limit and bounds are left
// out when unset, and their absence is what decodeQuery reads as unset.
QCborMap encodeQuery(const QuerySpec& shape) {
  QCborMap out;
  out.insert(QStringLiteral("p"), shape.path);
  out.insert(QStringLiteral("g"), shape.group);
  QCborArray filters;
  for (const Filter& filter : shape.filters)
    filters.append(QCborArray{encodeFieldPath(filter.field), int(filter.op), encodeAt(filter.value)});
  out.insert(QStringLiteral("f"), filters);
  QCborArray orders;
  for (const Order& order : shape.orders) orders.append(QCborArray{encodeFieldPath(order.field), order.descending});
  out.insert(QStringLiteral("o"), orders);
  if (shape.limit) out.insert(QStringLiteral("l"), *shape.limit);
  out.insert(QStringLiteral("ll"), shape.limitToLast);
  if (shape.start) out.insert(QStringLiteral("s"), encodeBound(*shape.start));
  if (shape.end) out.insert(QStringLiteral("e"), encodeBound(*shape.end));
  return out;
}

QuerySpec decodeQuery(const QCborValue& value) {
  if (!value.isMap()) refuse("bad query");
  const QCborMap map = value.toMap();
  QuerySpec shape;
  shape.path = decodeText(map.value(QStringLiteral("p")), "bad query path");
  shape.group = map.value(QStringLiteral("g")).toBool(false);
  // A missing key gives an undefined value, which arrayOf refuses, so "f" must be present even for
  // a query without filters; the same goes for "o" below.
  for (const QCborValue& element : arrayOf(map.value(QStringLiteral("f")), "bad filters")) {
    const QCborArray parts = arrayOf(element, "bad filter");
    if (parts.size() != 3 || !parts.at(1).isInteger()) refuse("bad filter");
    const qint64 op = parts.at(1).toInteger();
    // The range test relies on Less being the first and NotIn the last enumerator. An operator
    // added outside that span would be refused until the bounds move.
    if (op < int(FilterOp::Less) || op > int(FilterOp::NotIn)) refuse("unknown filter operator");
    shape.filters.push_back(Filter{decodeFieldPath(parts.at(0)), FilterOp(op), decodeAt(parts.at(2), 1)});
  }
  for (const QCborValue& element : arrayOf(map.value(QStringLiteral("o")), "bad orders")) {
    const QCborArray parts = arrayOf(element, "bad order");
    if (parts.size() != 2 || !parts.at(1).isBool()) refuse("bad order");
    shape.orders.push_back(Order{decodeFieldPath(parts.at(0)), parts.at(1).toBool()});
  }
  const QCborValue limit = map.value(QStringLiteral("l"));
  // Absent means no limit; an explicit null is not undefined and is refused as a bad limit.
  if (!limit.isUndefined()) {
    if (!limit.isInteger()) refuse("bad limit");
    shape.limit = limit.toInteger();
  }
  shape.limitToLast = map.value(QStringLiteral("ll")).toBool(false);
  if (map.contains(QStringLiteral("s"))) shape.start = decodeBound(map.value(QStringLiteral("s")));
  if (map.contains(QStringLiteral("e"))) shape.end = decodeBound(map.value(QStringLiteral("e")));
  return shape;
}

QCborArray encodeWrites(const std::vector<WriteOp>& ops) {
  QCborArray out;
  for (const WriteOp& op : ops) {
    QCborMap write;
    write.insert(QStringLiteral("k"), int(op.kind));
    write.insert(QStringLiteral("p"), op.path);
    // Empty data is left out and comes back as an empty map, so nothing is lost.
    if (!op.data.empty()) write.insert(QStringLiteral("d"), encodeMap(op.data));
    // The mask is written whenever it is set, even if empty: applyWrite copies no field for an
    // empty mask but merges all data when there is none.
    if (op.mask) {
      QCborArray mask;
      for (const FieldPath& field : *op.mask) mask.append(encodeFieldPath(field));
      write.insert(QStringLiteral("m"), mask);
    }
    if (!op.updates.empty()) {
      QCborArray updates;
      // Pairs in a list keep the order of the updates and let an array-valued path stand where a
      // map key would have to be text.
      for (const auto& [field, value] : op.updates) updates.append(QCborArray{encodeFieldPath(field), encodeAt(value)});
      write.insert(QStringLiteral("u"), updates);
    }
    out.append(write);
  }
  return out;
}

// Settles the form only. Rules about content, such as overlapping update paths or a mask field
// missing from the data, are checked by validateWrite.
std::vector<WriteOp> decodeWrites(const QCborValue& value) {
  std::vector<WriteOp> out;
  for (const QCborValue& element : arrayOf(value, "bad writes")) {
    if (!element.isMap()) refuse("bad write");
    const QCborMap map = element.toMap();
    WriteOp op;
    const QCborValue kind = map.value(QStringLiteral("k"));
    // Set and Delete must stay the first and last kinds, since the cast below relies on this
    // range.
    if (!kind.isInteger() || kind.toInteger() < int(WriteOp::Kind::Set) ||
        kind.toInteger() > int(WriteOp::Kind::Delete))
      refuse("bad write kind");
    op.kind = WriteOp::Kind(kind.toInteger());
    op.path = decodeText(map.value(QStringLiteral("p")), "bad write path");
    if (map.contains(QStringLiteral("d"))) op.data = decodeMapAt(map.value(QStringLiteral("d")), 0, true);
    if (map.contains(QStringLiteral("m"))) {
      std::vector<FieldPath> mask;
      for (const QCborValue& field : arrayOf(map.value(QStringLiteral("m")), "bad mask"))
        mask.push_back(decodeFieldPath(field));
      op.mask = std::move(mask);
    }
    if (map.contains(QStringLiteral("u"))) {
      for (const QCborValue& update : arrayOf(map.value(QStringLiteral("u")), "bad updates")) {
        const QCborArray parts = arrayOf(update, "bad update");
        if (parts.size() != 2) refuse("bad update");
        // Depth starts at 0 at the field's value; the segments of its path are not counted here
        // but in validateWrite.
        op.updates.emplace_back(decodeFieldPath(parts.at(0)), decodeAt(parts.at(1), 0, true));
      }
    }
    out.push_back(std::move(op));
  }
  return out;
}

QCborArray encodeReads(const std::vector<ReadRecord>& reads) {
  QCborArray out;
  for (const ReadRecord& read : reads)
    out.append(QCborArray{read.path, read.seen ? QCborValue(encodeMap(*read.seen)) : QCborValue(nullptr)});
  return out;
}

std::vector<ReadRecord> decodeReads(const QCborValue& value) {
  std::vector<ReadRecord> out;
  for (const QCborValue& element : arrayOf(value, "bad reads")) {
    const QCborArray parts = arrayOf(element, "bad read");
    if (parts.size() != 2) refuse("bad read");
    // A read holds stored data, so its map is decoded without transforms.
    out.push_back(ReadRecord{decodeText(parts.at(0), "bad read path"), decodeOptionalMap(parts.at(1))});
  }
  return out;
}

}  // namespace qv::platform::docdb::wire

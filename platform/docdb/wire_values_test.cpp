/*
 * Sends values and writes through the wire form and back, then hands the readers malformed CBOR
 * and expects the invalid-argument refusal. The CBOR trees are built in memory, so no byte parsing
 * is involved.
 */
#include <gtest/gtest.h>

#include "platform/docdb/error.h"
#include "platform/docdb/wire_values.h"

namespace qv::platform::docdb {
namespace {

TEST(WireValues, EveryKindOfValueReadsBackAsWritten) {
  const Map data{{"n", qint64(1)},
                 {"d", 1.0},
                 {"s", "text"},
                 {"t", Timestamp{-2, 500'000'000}},
                 {"b", Value::bytes(QByteArray("\x00\x01", 2))},
                 {"null", nullptr},
                 {"list", Array{true, Map{{"x", "y"}}}}};
  const Map read = wire::decodeMap(wire::encodeMap(data));
  EXPECT_TRUE(Value(read) == Value(data));
  EXPECT_EQ(read.at("d").type(), ValueType::Double);  // 1.0 stays a double
  // Negative seconds go with nanoseconds that count upward: -2 and 500'000'000 mean 1.5 seconds
  // before zero.
  EXPECT_EQ(read.at("t").toTimestamp(), (Timestamp{-2, 500'000'000}));
}

TEST(WireValues, TransformsPassOnlyInsideWrites) {
  WriteOp op;
  op.kind = WriteOp::Kind::Update;
  op.path = "teams/t1";
  op.updates = {{FieldPath("count"), FieldValue::increment(qint64(2))}};
  const std::vector<WriteOp> read = wire::decodeWrites(wire::encodeWrites({op}));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].updates[0].second.toTransform().kind, FieldTransform::Kind::Increment);

  QuerySpec shape;
  shape.path = "teams";
  shape.filters.push_back(Filter{FieldPath("count"), FilterOp::Equal, FieldValue::serverTimestamp()});
  // Encoding the query succeeds; the throw comes from decodeQuery, which reads filter values with
  // transforms off.
  EXPECT_THROW(wire::decodeQuery(wire::encodeQuery(shape)), DocDbError);
}

TEST(WireValues, MalformedFormsAreRefusedAsInvalidArgument) {
  QCborValue deep = QCborValue(1);
  // Wraps the number in 200 arrays, more than the reader's depth limit allows.
  for (int i = 0; i < 200; ++i) deep = QCborArray{deep};
  const std::vector<QCborValue> cases{
      QCborValue(QCborSimpleType(99)),
      QCborValue(QCborTag(0x5154), QCborArray{1, 1'000'000'000}),
      QCborValue(QCborTag(12345), 1),
      deep,
  };
  for (const QCborValue& value : cases) {
    try {
      wire::decodeValue(value);
      // Reached only if decodeValue accepted the value, so a silent pass counts as a failure.
      ADD_FAILURE() << value.toDiagnosticNotation().toStdString();
    } catch (const DocDbError& error) {
      EXPECT_EQ(error.code(), ErrorCode::InvalidArgument);
    }
  }
  QCborMap intKey;
  intKey.insert(1, 2);
  EXPECT_THROW(wire::decodeMap(intKey), DocDbError);
  // A null is fine for decodeDocument on its own but not as an element of a list.
  EXPECT_THROW(wire::decodeDocuments(QCborArray{QCborValue(nullptr)}), DocDbError);
}

}  // namespace
}  // namespace qv::platform::docdb

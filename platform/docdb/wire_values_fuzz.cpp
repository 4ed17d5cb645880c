// The database's wire readers under arbitrary CBOR, as the backend server
// meets an app's requests: values, documents, queries, writes and reads. A
// DocDbError "invalid-argument" is the expected refusal. These are faults: a
// crash, another code or exception type, a transform let in outside a write,
// or a decoded value that reads back otherwise once written again.
#include <QCborStreamReader>
#include <QCborValue>
#include <cstdio>
#include <cstdlib>

#include "platform/docdb/error.h"
#include "platform/docdb/wire_values.h"

namespace {

using namespace qv::platform::docdb;

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "wire values fuzz finding: %s\n", what);
  std::abort();
}

template <class F>
void attempt(F&& read) {
  try {
    read();
  } catch (const DocDbError& error) {
    if (error.code() != ErrorCode::InvalidArgument) finding("a refusal with another code");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QCborStreamReader reader(bytes);
  const QCborValue value = QCborValue::fromCbor(reader);
  if (reader.lastError() != QCborError::NoError) return 0;
  attempt([&] {
    const Value decoded = wire::decodeValue(value);
    if (decoded.type() == ValueType::Transform) finding("a transform outside a write");
    if (!(wire::decodeValue(wire::encodeValue(decoded)) == decoded)) finding("a value reads back otherwise");
  });
  attempt([&] { wire::decodeDocuments(value); });
  attempt([&] {
    const QuerySpec shape = wire::decodeQuery(value);
    if (wire::encodeQuery(wire::decodeQuery(wire::encodeQuery(shape))) != wire::encodeQuery(shape))
      finding("a query reads back otherwise");
  });
  attempt([&] {
    for (const WriteOp& op : wire::decodeWrites(value)) validateWrite(op);
  });
  attempt([&] { wire::decodeReads(value); });
  return 0;
}

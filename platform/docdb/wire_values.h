#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <vector>

#include "platform/docdb/document.h"
#include "platform/docdb/query_spec.h"
#include "platform/docdb/write_op.h"

namespace qv::platform::docdb::wire {

// The database's values, queries and writes as CBOR, for the connection
// between an app and the backend server. Each reader throws DocDbError
// "invalid-argument" for anything that is not the form its writer gives,
// nested no deeper than the store's reader accepts.
QCborValue encodeValue(const Value& value);
Value decodeValue(const QCborValue& value);
QCborMap encodeMap(const Map& data);
Map decodeMap(const QCborValue& value);

QCborArray encodeDocuments(const std::vector<DocumentPtr>& docs);
std::vector<DocumentPtr> decodeDocuments(const QCborValue& value);
// A missing document is null.
QCborValue encodeDocument(const DocumentPtr& doc);
DocumentPtr decodeDocument(const QCborValue& value);

QCborMap encodeQuery(const QuerySpec& shape);
QuerySpec decodeQuery(const QCborValue& value);

QCborArray encodeWrites(const std::vector<WriteOp>& ops);
std::vector<WriteOp> decodeWrites(const QCborValue& value);
QCborArray encodeReads(const std::vector<ReadRecord>& reads);
std::vector<ReadRecord> decodeReads(const QCborValue& value);

}  // namespace qv::platform::docdb::wire

/*
 * Sends a database's reads, writes and live listeners over a remote channel as CBOR maps with
 * short string keys, and turns the channel's errors into DocDbError. One-shot requests go through
 * call(), which sends them once; commit() talks to the channel itself because it runs its own
 * retry loop. Listeners are channel streams whose events are decoded and handed to the caller's
 * callbacks. The channel and the clock are held by reference, so both must outlive this object and
 * its unfinished tasks.
 */
#include "platform/docdb/remote_documents.h"

#include <QRandomGenerator>

#include "platform/docdb/error.h"
#include "platform/docdb/query.h"
#include "platform/docdb/wire_values.h"
#include "platform/remote/protocol/channel.h"

namespace qv::platform::docdb {

namespace {

using remote::Credentials;
using remote::RemoteError;

// An error of the "docdb" domain names a database code directly. If errorCodeFromName() throws on
// the name, the error becomes Internal and keeps its message. Errors of other domains are mapped
// by their code: "resource-exhausted" arrives as InvalidArgument, and a code not listed here as
// Internal.
DocDbError toDocDbError(const RemoteError& error) {
  if (error.domain() == QStringLiteral("docdb")) {
    try {
      return DocDbError(errorCodeFromName(error.code()), error.message());
    } catch (const DocDbError&) {
      return DocDbError(ErrorCode::Internal, error.message());
    }
  }
  if (error.code() == QStringLiteral("unavailable")) return DocDbError(ErrorCode::Unavailable, error.message());
  if (error.code() == QStringLiteral("unauthenticated"))
    return DocDbError(ErrorCode::PermissionDenied, error.message());
  if (error.code() == QStringLiteral("invalid-argument") || error.code() == QStringLiteral("resource-exhausted"))
    return DocDbError(ErrorCode::InvalidArgument, error.message());
  return DocDbError(ErrorCode::Internal, error.message());
}

std::exception_ptr asDocDbError(const RemoteError& error) { return std::make_exception_ptr(toDocDbError(error)); }

const QString kBody = QStringLiteral("v");

}  // namespace

namespace {

// Four 32-bit words are 16 bytes, so the prefix is 32 hex digits and a dot, which keeps the count
// apart from the digits.
QString randomPrefix() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex()) + QLatin1Char('.');
}

}  // namespace

RemoteDocuments::RemoteDocuments(remote::Channel& channel, async::Clock& clock)
    : m_channel(channel), m_clock(clock), m_writeIdPrefix(randomPrefix()) {}

// The count is raised before use and written in base 36: the first id ends in ".1", the 36th in
// ".10".
QString RemoteDocuments::nextWriteId() { return m_writeIdPrefix + QString::number(++m_writeCount, 36); }

async::Task<QCborMap> RemoteDocuments::call(const char* op, QCborMap body) {
  const QString name = QString::fromLatin1(op);
  try {
    co_return co_await m_channel.call(name, std::move(body), Credentials::Caller);
  } catch (const RemoteError& error) {
    throw toDocDbError(error);
  }
}

async::Task<DocumentPtr> RemoteDocuments::getDocument(QString path) {
  QCborMap body;
  body.insert(QStringLiteral("p"), path);
  const QCborMap reply = co_await call("doc.get", std::move(body));
  // A reply without the key yields an undefined CBOR value, which the decoder then has to deal
  // with.
  co_return wire::decodeDocument(reply.value(kBody));
}

async::Task<std::vector<DocumentPtr>> RemoteDocuments::runQuery(QuerySpec shape) {
  QCborMap body;
  body.insert(QStringLiteral("q"), wire::encodeQuery(shape));
  const QCborMap reply = co_await call("query.get", std::move(body));
  co_return wire::decodeDocuments(reply.value(kBody));
}

async::Task<std::vector<DocumentPtr>> RemoteDocuments::listCollection(QString collectionPath) {
  QCborMap body;
  body.insert(QStringLiteral("p"), collectionPath);
  const QCborMap reply = co_await call("collection.list", std::move(body));
  co_return wire::decodeDocuments(reply.value(kBody));
}

async::Task<std::vector<DocumentPtr>> RemoteDocuments::search(QString collectionPath, QString text, int limit) {
  QCborMap body;
  body.insert(QStringLiteral("p"), collectionPath);
  body.insert(QStringLiteral("t"), text);
  body.insert(QStringLiteral("l"), limit);
  const QCborMap reply = co_await call("collection.search", std::move(body));
  co_return wire::decodeDocuments(reply.value(kBody));
}

async::Task<> RemoteDocuments::commit(std::vector<WriteOp> ops, std::vector<ReadRecord> reads) {
  QCborMap body;
  // Taken once, before the loop: an id made inside it would turn each retry into a new write.
  body.insert(QStringLiteral("w"), nextWriteId());
  body.insert(QStringLiteral("o"), wire::encodeWrites(ops));
  if (!reads.empty()) body.insert(QStringLiteral("r"), wire::encodeReads(reads));
  const auto deadline = m_clock.now() + kWriteDeadline;
  auto pause = std::chrono::milliseconds(100);
  for (;;) {
    bool lost = false;
    try {
      const QString op = QStringLiteral("commit");
      // A copy, because the body is needed again if this attempt fails.
      const QCborMap request = body;
      co_await m_channel.call(op, request, Credentials::Caller);
      co_return;
    } catch (const RemoteError& error) {
      // The deadline is checked only after a failure, so it does not cut off a running call.
      // Pauses go 100, 200, 400, 800, 1600, then 2000 ms; if calls fail at once, the attempt at
      // 29.1 s is the last, as 29.1 + 2 passes 30.
      if (error.code() != QStringLiteral("unavailable") || m_clock.now() + pause >= deadline) throw toDocDbError(error);
      lost = true;
    }
    // C++ does not allow co_await inside a catch block, so the handler sets a flag and the wait
    // happens here.
    if (lost) {
      co_await async::delay(pause, m_clock);
      pause = std::min(pause * 2, std::chrono::milliseconds(2000));
    }
  }
}

async::Task<> RemoteDocuments::recursiveDelete(QString documentPath) {
  QCborMap body;
  body.insert(QStringLiteral("p"), documentPath);
  // Sent once: unlike commit(), it carries no write id and is not repeated here when the
  // connection fails.
  co_await call("doc.deleteTree", std::move(body));
}

quint64 RemoteDocuments::listenDocument(const QString& path, DocumentCallback onData, ErrorCallback onError) {
  QCborMap body;
  body.insert(QStringLiteral("p"), path);
  return m_channel.openStream(
      QStringLiteral("doc.listen"), body,
      [onData, onError](const QCborMap& event) {
        DocumentPtr doc;
        try {
          doc = wire::decodeDocument(event.value(kBody));
        } catch (const DocDbError&) {
          onError(std::current_exception());
          return;
        }
        // Called outside the try block, so a DocDbError thrown by the callback itself is not
        // reported to onError as a decoding failure.
        onData(doc);
      },
      [onError](const RemoteError& error) { onError(asDocDbError(error)); });
}

quint64 RemoteDocuments::listenQuery(const QuerySpec& shape, QueryCallback onData, ErrorCallback onError) {
  QCborMap body;
  body.insert(QStringLiteral("q"), wire::encodeQuery(shape));
  return m_channel.openStream(
      QStringLiteral("query.listen"), body,
      [onData, onError](const QCborMap& event) {
        std::vector<DocumentPtr> docs;
        try {
          docs = wire::decodeDocuments(event.value(kBody));
        } catch (const DocDbError&) {
          onError(std::current_exception());
          return;
        }
        onData(docs);
      },
      [onError](const RemoteError& error) { onError(asDocDbError(error)); });
}

// The id is the channel's stream id, as listenDocument() or listenQuery() returned it.
void RemoteDocuments::unlisten(quint64 id) { m_channel.closeStream(id); }

void RemoteDocuments::identityChanged() { m_channel.reopenStreams(); }

}  // namespace qv::platform::docdb

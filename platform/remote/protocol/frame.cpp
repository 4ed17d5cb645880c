/*
 * Translates Request and Reply to and from CBOR maps with one-letter keys, and packs several
 * encoded requests into one array. Each decoder goes through readItem, which checks the bounds
 * before building any value, and then checks the fields one by one, throwing RemoteError at the
 * first that does not fit. Encoders leave out absent tokens and empty request bodies, and the
 * decoders read those gaps back as the same absence.
 */
#include "platform/remote/protocol/frame.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborValue>
#include <stdexcept>

#include "platform/remote/protocol/cbor_bounds.h"

namespace qv::platform::remote {

namespace {

// Both directions use these keys, so changing one changes the wire format for the peer as well.
const QString kId = QStringLiteral("i");
const QString kOp = QStringLiteral("o");
const QString kToken = QStringLiteral("t");
const QString kBody = QStringLiteral("b");
const QString kResult = QStringLiteral("r");
const QString kError = QStringLiteral("e");
const QString kStream = QStringLiteral("s");
const QString kEvent = QStringLiteral("v");
const QString kPush = QStringLiteral("p");
const QString kDomain = QStringLiteral("d");
const QString kCode = QStringLiteral("c");
const QString kMessage = QStringLiteral("m");

// The whole input must be exactly one CBOR item, within the bounds checked
// before it is decoded.
QCborValue readItem(const QByteArray& bytes) {
  // Must come before fromCbor, so that a huge claimed count or deep nesting is refused before the
  // decoder acts on it.
  checkCborBounds(bytes);
  QCborStreamReader reader(bytes);
  QCborValue value = QCborValue::fromCbor(reader);
  if (reader.lastError() != QCborError::NoError) throw RemoteError::malformed(QStringLiteral("not CBOR"));
  // The reader stops after one item; an offset short of the end means more bytes follow it.
  if (reader.currentOffset() != bytes.size()) throw RemoteError::malformed(QStringLiteral("trailing bytes"));
  return value;
}

QCborMap readMap(const QByteArray& bytes) {
  const QCborValue value = readItem(bytes);
  if (!value.isMap()) throw RemoteError::malformed(QStringLiteral("not a map"));
  return value.toMap();
}

// Ids travel as signed CBOR integers, so the accepted range is 0 to 2^63-1. A missing id is an
// undefined value and fails the integer check.
quint64 readId(const QCborValue& value) {
  if (!value.isInteger() || value.toInteger() < 0) throw RemoteError::malformed(QStringLiteral("bad id"));
  return quint64(value.toInteger());
}

// For required text: a missing key gives an undefined value, which is refused like a wrong type or
// an empty string. The length is counted in QString's UTF-16 units, not in bytes on the wire.
QString readText(const QCborValue& value, qsizetype maxLength, const QString& what) {
  if (!value.isString()) throw RemoteError::malformed(what);
  QString text = value.toString();
  if (text.isEmpty() || text.size() > maxLength) throw RemoteError::malformed(what);
  return text;
}

// A missing body reads as an empty map, which is how encodeRequest sends one. Callers that need
// the key to be present must check for it themselves, as decodeReply does.
QCborMap readBody(const QCborMap& frame, const QString& key) {
  const QCborValue body = frame.value(key);
  if (body.isUndefined()) return {};
  if (!body.isMap()) throw RemoteError::malformed(QStringLiteral("body is not a map"));
  return body.toMap();
}

QCborMap errorMap(const RemoteError& error) {
  QCborMap map;
  map.insert(kDomain, error.domain());
  map.insert(kCode, error.code());
  map.insert(kMessage, error.message());
  return map;
}

// The domain and code must be non-empty and within kMaxOpLength, while the message only has to be
// a string and may be empty.
RemoteError readError(const QCborValue& value) {
  if (!value.isMap()) throw RemoteError::malformed(QStringLiteral("error is not a map"));
  const QCborMap map = value.toMap();
  const QCborValue message = map.value(kMessage);
  if (!message.isString()) throw RemoteError::malformed(QStringLiteral("error message"));
  return RemoteError(readText(map.value(kDomain), kMaxOpLength, QStringLiteral("error domain")),
                     readText(map.value(kCode), kMaxOpLength, QStringLiteral("error code")), message.toString());
}

}  // namespace

QByteArray encodeRequest(const Request& request) {
  QCborMap frame;
  frame.insert(kId, qint64(request.id));
  frame.insert(kOp, request.op);
  if (request.token) frame.insert(kToken, *request.token);
  if (!request.body.isEmpty()) frame.insert(kBody, request.body);
  return frame.toCborValue().toCbor();
}

namespace {

Request requestOf(const QCborMap& frame) {
  Request request;
  request.id = readId(frame.value(kId));
  request.op = readText(frame.value(kOp), kMaxOpLength, QStringLiteral("bad op"));
  const QCborValue token = frame.value(kToken);
  if (!token.isUndefined()) request.token = readText(token, kMaxTokenLength, QStringLiteral("bad token"));
  request.body = readBody(frame, kBody);
  return request;
}

// A definite-length CBOR array's head (major type 4).
QByteArray arrayHead(qsizetype count) {
  // The count sits in the first byte up to 23, in one more byte up to 255 and in two more above
  // that, high byte first: 1025 becomes 99 04 01. Two bytes suffice because bundleRequests passes
  // at most 1025.
  QByteArray head;
  if (count < 24) {
    head.append(char(0x80 | count));
  } else if (count < 256) {
    head.append(char(0x98));
    head.append(char(count));
  } else {
    head.append(char(0x99));
    head.append(char(count >> 8));
    head.append(char(count & 0xff));
  }
  return head;
}

}  // namespace

// Takes a single request map only; a bundle is an array and is refused here, so use decodeRequests
// where either may come.
Request decodeRequest(const QByteArray& bytes) { return requestOf(readMap(bytes)); }

// Splices the encoded requests in as they are, without decoding or checking them; a bad member is
// found only by decodeRequests.
QByteArray bundleRequests(const std::optional<QString>& token, const std::vector<QByteArray>& encodedRequests) {
  const qsizetype count = qsizetype(encodedRequests.size());
  // A wrong count is the caller's mistake, hence std::invalid_argument and not RemoteError.
  if (count == 0 || count > kMaxRequestsPerFrame) throw std::invalid_argument("a frame bundles 1 to 1024 requests");
  const QByteArray shared = token ? QCborValue(*token).toCbor() : QCborValue(nullptr).toCbor();
  // Three bytes is the longest head arrayHead makes.
  qsizetype size = 3 + shared.size();
  for (const QByteArray& request : encodedRequests) size += request.size();
  // The array has one item more than there are requests, the shared token in front.
  QByteArray frame = arrayHead(count + 1);
  frame.reserve(size);
  frame.append(shared);
  for (const QByteArray& request : encodedRequests) frame.append(request);
  return frame;
}

std::vector<Request> decodeRequests(const QByteArray& bytes) {
  const QCborValue item = readItem(bytes);
  // A lone request comes as a plain map and keeps the token it carries itself.
  if (item.isMap()) return {requestOf(item.toMap())};
  if (!item.isArray()) throw RemoteError::malformed(QStringLiteral("not a request"));
  const QCborArray items = item.toArray();
  // The token takes one place, so 2 to 1025 items mean 1 to 1024 requests.
  if (items.size() < 2 || items.size() > kMaxRequestsPerFrame + 1)
    throw RemoteError::malformed(QStringLiteral("a frame bundles 1 to 1024 requests"));
  const QCborValue shared = items.at(0);
  std::optional<QString> token;
  if (!shared.isNull()) token = readText(shared, kMaxTokenLength, QStringLiteral("bad token"));
  std::vector<Request> requests;
  requests.reserve(size_t(items.size() - 1));
  for (qsizetype i = 1; i < items.size(); ++i) {
    const QCborValue frame = items.at(i);
    if (!frame.isMap()) throw RemoteError::malformed(QStringLiteral("not a request"));
    const QCborMap fields = frame.toMap();
    // Refused even if it equals the shared token, since the one in front is then copied to every
    // request.
    if (fields.contains(kToken)) throw RemoteError::malformed(QStringLiteral("a bundled request has a token"));
    Request request = requestOf(fields);
    request.token = token;
    requests.push_back(std::move(request));
  }
  return requests;
}

// The id goes under "i" for an answer to a request and under "s" for a stream, which is how
// decodeReply tells them apart. Both failure kinds dereference reply.error, so it must be set.
QByteArray encodeReply(const Reply& reply) {
  QCborMap frame;
  switch (reply.kind) {
    case Reply::Kind::Result:
      frame.insert(kId, qint64(reply.id));
      // Written even when empty, because decodeReply refuses a reply without its result key.
      frame.insert(kResult, reply.body);
      break;
    case Reply::Kind::Failure:
      frame.insert(kId, qint64(reply.id));
      frame.insert(kError, errorMap(*reply.error));
      break;
    case Reply::Kind::Event:
      frame.insert(kStream, qint64(reply.id));
      frame.insert(kEvent, reply.body);
      break;
    case Reply::Kind::StreamFailure:
      frame.insert(kStream, qint64(reply.id));
      frame.insert(kError, errorMap(*reply.error));
      break;
    case Reply::Kind::Push: frame.insert(kPush, reply.body); break;
  }
  return frame.toCborValue().toCbor();
}

Reply decodeReply(const QByteArray& bytes) {
  const QCborMap frame = readMap(bytes);
  Reply reply;
  // Checked first because a push has no id, which readId would refuse.
  if (frame.contains(kPush)) {
    reply.kind = Reply::Kind::Push;
    reply.body = readBody(frame, kPush);
    return reply;
  }
  const bool stream = frame.contains(kStream);
  reply.id = readId(frame.value(stream ? kStream : kId));
  // An error takes precedence: if a result or event is present too, it is ignored.
  if (frame.contains(kError)) {
    reply.kind = stream ? Reply::Kind::StreamFailure : Reply::Kind::Failure;
    reply.error = readError(frame.value(kError));
    return reply;
  }
  reply.kind = stream ? Reply::Kind::Event : Reply::Kind::Result;
  const QString key = stream ? kEvent : kResult;
  // readBody would turn a missing result into an empty one, so absence has to be caught here.
  if (!frame.contains(key)) throw RemoteError::malformed(QStringLiteral("no result"));
  reply.body = readBody(frame, key);
  return reply;
}

}  // namespace qv::platform::remote

#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QString>
#include <optional>
#include <vector>

#include "platform/remote/protocol/remote_error.h"

namespace qv::platform::remote {

// The largest request frame a server takes by default; its settings may
// lower or raise it. The connection refuses a larger one from its declared
// length, before any of it is buffered.
constexpr qint64 kDefaultMaxRequestBytes = 8 * 1024 * 1024;
// Ops and tokens past these lengths are malformed, whatever the frame cap.
constexpr qsizetype kMaxOpLength = 64;
constexpr qsizetype kMaxTokenLength = 8 * 1024;

// One request of an app: its id (unique on the connection; a stream it opens
// is known by it), the operation, the caller's ID token (none when signed
// out) and the operation's arguments.
struct Request {
  quint64 id = 0;
  QString op;
  std::optional<QString> token;
  QCborMap body;
};

// What the server sends: the result or failure of one request, an event or
// the failure of a stream a request opened, or a push message.
struct Reply {
  enum class Kind { Result, Failure, Event, StreamFailure, Push };
  Kind kind = Kind::Result;
  quint64 id = 0;                    // the request's (none for a push)
  QCborMap body;                     // Result, Event, Push
  std::optional<RemoteError> error;  // Failure, StreamFailure
};

// One CBOR map a frame.
QByteArray encodeRequest(const Request& request);
QByteArray encodeReply(const Reply& reply);
// Both throw RemoteError "invalid-argument" for bytes that are not one
// well-formed frame of their kind.
Request decodeRequest(const QByteArray& bytes);
Reply decodeReply(const QByteArray& bytes);

// An app sends the requests of one turn of its event loop in one frame: a
// CBOR array of the ID token they share (null when signed out) and then the
// requests, in order, each without a token of its own and each answered on
// its own. The token travels once a frame, not once a request. The frame
// as a whole stays within the server's cap.
constexpr qsizetype kMaxRequestsPerFrame = 1024;
// A frame of several requests stays within this too, so that every server
// takes it: a server's cap is never set below it.
constexpr qint64 kMaxBundleBytes = 64 * 1024;
// The frame of up to kMaxRequestsPerFrame requests already encoded, each
// without a token, for the token they share.
QByteArray bundleRequests(const std::optional<QString>& token, const std::vector<QByteArray>& encodedRequests);
// The requests of a frame of one request or of several; throws RemoteError
// "invalid-argument" unless every one is well formed.
std::vector<Request> decodeRequests(const QByteArray& bytes);

}  // namespace qv::platform::remote

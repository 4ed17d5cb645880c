#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace qv::platform::remote {

// Follows the bytes a WebSocket client sends, in order and in pieces of any
// size: the opening request up to its empty line, then frame headers, whose
// payloads it skips. It only tells whether every frame so far is masked, as
// RFC 6455 section 5.1 asks of a client; checking anything else is the
// WebSocket layer's.
class ClientFrameScanner {
 public:
  // Takes the next bytes; false once a frame came unmasked (and from then on).
  bool feed(const QByteArray& bytes);

 private:
  enum class State { request, first, second, length, key, payload, unmasked };

  State m_state = State::request;
  QByteArray m_requestTail;  // the opening request's last bytes, to find its end across pieces
  int m_lengthBytes = 0;     // of an extended length still to come
  int m_keyBytes = 0;
  quint64 m_payload = 0;  // payload bytes still to come, or the extended length being read
};

}  // namespace qv::platform::remote

#pragma once

#include <QByteArray>
#include <QObject>

#include "platform/remote/protocol/client_frame_scanner.h"

class QTcpSocket;

namespace qv::platform::remote {

// Reads a connection's bytes before the WebSocket layer does and closes the
// connection on a client frame that is not masked, with 1002 (protocol
// error), as RFC 6455 section 5.1 asks of a server; the WebSocket layer
// itself accepts such frames. The frame never reaches it: what was waiting
// is dropped, and so is everything after.
//
// Its readyRead handlers surround the WebSocket layer's: `watch` before the
// socket is handed to the handshake reader, `handedOver` right after, and
// `attach` once the upgrade made the WebSocket (which reads in a handler of
// its own, connected then). Each emission it first reads what came since it
// last looked and last notes what the reader ahead of it left unread, so it
// sees every byte once, in order.
class MaskedFrameGuard final : public QObject {
  Q_OBJECT

 public:
  // Parented to the socket, so it lives as long as the connection.
  static MaskedFrameGuard* watch(QTcpSocket* socket);
  // After the handshake reader took the socket.
  void handedOver();
  // After the upgrade: notes what the WebSocket layer leaves unread from now on.
  void attach();

  QTcpSocket* socket() const { return m_socket; }

 private:
  explicit MaskedFrameGuard(QTcpSocket* socket);
  void beforeReading();
  void afterReading();
  void refuse();

  QTcpSocket* m_socket;
  ClientFrameScanner m_frames;
  qint64 m_unread = 0;  // bytes at the buffer's front already looked at
  bool m_refused = false;
  bool m_upgraded = false;
};

}  // namespace qv::platform::remote

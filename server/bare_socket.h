#pragma once

// A WebSocket client written by hand over a plain TCP socket, for the
// server's tests: it sends what no WebSocket library would (half frames,
// unmasked frames) and reads only when told, so the server's replies pile
// up as for an app that stopped reading.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QtEndian>

namespace qv::server::testing {

class BareSocket {
 public:
  explicit BareSocket(const QUrl& url, int waitMs = 20000) : m_waitMs(waitMs) {
    // Reads nothing beyond the handshake until asked.
    m_socket.setReadBufferSize(4096);
    m_socket.connectToHost(url.host(), quint16(url.port()));
    EXPECT_TRUE(m_socket.waitForConnected(m_waitMs));
    const QByteArray hello = "GET / HTTP/1.1\r\nHost: " + url.host().toLatin1() + ":" + QByteArray::number(url.port()) +
                             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    m_socket.write(hello);
    QByteArray answer;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          answer += m_socket.readAll();
          return answer.contains("\r\n\r\n");
        },
        m_waitMs));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 101")) << answer.toStdString();
  }

  // Where a frame stands in its message.
  enum class Fragment { whole, first, middle };

  // A binary frame's header for `length` payload bytes; masked with a zero
  // key (the payload goes as it is) unless `masked` is false.
  static QByteArray header(quint64 length, bool masked = true, Fragment fragment = Fragment::whole) {
    QByteArray out;
    out.append(fragment == Fragment::whole ? char(0x82) : fragment == Fragment::first ? char(0x02) : char(0x00));
    const char mask = masked ? char(0x80) : char(0);
    if (length < 126) {
      out.append(char(mask | char(length)));
    } else if (length <= 0xFFFF) {
      out.append(char(mask | 126));
      quint16 size = qToBigEndian(quint16(length));
      out.append(reinterpret_cast<const char*>(&size), 2);
    } else {
      out.append(char(mask | 127));
      quint64 size = qToBigEndian(length);
      out.append(reinterpret_cast<const char*>(&size), 8);
    }
    if (masked) out.append(QByteArray(4, '\0'));
    return out;
  }

  void sendFrame(const QByteArray& payload, bool masked = true) {
    send(header(quint64(payload.size()), masked) + payload);
  }
  void send(const QByteArray& bytes) {
    m_socket.write(bytes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_socket.bytesToWrite() == 0; }, m_waitMs));
  }

  bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
  // Whether the server dropped the connection within `ms`, without reading
  // what it sent: a socket that reads nothing learns of the drop only when
  // a write of its own fails, so it sends a pong (harmless) now and then.
  bool droppedWithin(int ms) {
    const QByteArray pong("\x8A\x80\0\0\0\0", 6);
    return QTest::qWaitFor(
        [&] {
          m_socket.write(pong);
          m_socket.flush();
          return m_socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
  }
  // The status code of the close frame the server sent before it closed
  // the connection within `ms`; 0 when it sent none or did not close.
  int closeCodeWithin(int ms) {
    QByteArray got;
    const bool closed = QTest::qWaitFor(
        [&] {
          got += m_socket.readAll();
          return m_socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
    got += m_socket.readAll();
    if (!closed) return 0;
    // The server's frames are unmasked: opcode, length, payload.
    qsizetype at = 0;
    while (at + 2 <= got.size()) {
      const int opcode = quint8(got[at]) & 0x0F;
      quint64 length = quint8(got[at + 1]) & 0x7F;
      at += 2;
      if (length == 126) {
        length = qFromBigEndian<quint16>(got.constData() + at);
        at += 2;
      } else if (length == 127) {
        length = qFromBigEndian<quint64>(got.constData() + at);
        at += 8;
      }
      if (opcode == 0x8 && length >= 2 && at + 2 <= got.size()) return qFromBigEndian<quint16>(got.constData() + at);
      at += qsizetype(length);
    }
    return 0;
  }
  // Whether the server closed the connection within `ms` (reading, and
  // dropping, what it sent meanwhile).
  bool closedWithin(int ms) {
    return QTest::qWaitFor(
        [&] {
          m_socket.readAll();
          return m_socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
  }

 private:
  QTcpSocket m_socket;
  int m_waitMs;
};

}  // namespace qv::server::testing

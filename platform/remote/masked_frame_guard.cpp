#include "platform/remote/masked_frame_guard.h"

#include <QTcpSocket>
#include <algorithm>

namespace qv::platform::remote {

namespace {

// A close frame with status 1002: the server's frames are never masked.
const QByteArray kProtocolErrorClose("\x88\x02\x03\xEA", 4);

}  // namespace

MaskedFrameGuard* MaskedFrameGuard::watch(QTcpSocket* socket) { return new MaskedFrameGuard(socket); }

MaskedFrameGuard::MaskedFrameGuard(QTcpSocket* socket) : QObject(socket), m_socket(socket) {
  connect(socket, &QIODevice::readyRead, this, &MaskedFrameGuard::beforeReading);
}

void MaskedFrameGuard::handedOver() { connect(m_socket, &QIODevice::readyRead, this, &MaskedFrameGuard::afterReading); }

void MaskedFrameGuard::attach() {
  if (m_upgraded) return;
  m_upgraded = true;
  afterReading();
  connect(m_socket, &QIODevice::readyRead, this, &MaskedFrameGuard::afterReading);
}

void MaskedFrameGuard::beforeReading() {
  if (m_refused) {
    m_socket->readAll();
    return;
  }
  const qint64 available = m_socket->bytesAvailable();
  const QByteArray fresh = m_socket->peek(available).mid(m_unread);
  m_unread = available;
  if (!feed(fresh)) refuse();
}

void MaskedFrameGuard::afterReading() { m_unread = m_refused ? 0 : m_socket->bytesAvailable(); }

void MaskedFrameGuard::refuse() {
  m_refused = true;
  m_socket->readAll();
  m_unread = 0;
  if (!m_upgraded) {
    m_socket->abort();  // no WebSocket to close yet: the client did not wait for the upgrade
    return;
  }
  m_socket->write(kProtocolErrorClose);
  m_socket->disconnectFromHost();
}

bool MaskedFrameGuard::feed(const QByteArray& bytes) {
  qsizetype at = 0;
  while (at < bytes.size()) {
    const quint8 byte = quint8(bytes[at]);
    switch (m_state) {
      case State::request: {
        // The request ends at its first empty line.
        const QByteArray seen = m_requestTail + bytes.mid(at);
        const qsizetype end = seen.indexOf("\r\n\r\n");
        if (end < 0) {
          m_requestTail = seen.right(3);
          return true;
        }
        at += end + 4 - m_requestTail.size();
        m_requestTail.clear();
        m_state = State::first;
        continue;
      }
      case State::first: m_state = State::second; break;
      case State::second:
        if (!(byte & 0x80)) return false;
        m_payload = byte & 0x7F;
        m_lengthBytes = m_payload == 126 ? 2 : m_payload == 127 ? 8 : 0;
        if (m_lengthBytes) m_payload = 0;
        m_keyBytes = 4;
        m_state = m_lengthBytes ? State::length : State::key;
        break;
      case State::length:
        m_payload = (m_payload << 8) | byte;
        if (--m_lengthBytes == 0) m_state = State::key;
        break;
      case State::key:
        if (--m_keyBytes == 0) m_state = m_payload ? State::payload : State::first;
        break;
      case State::payload: {
        const quint64 skipped = std::min<quint64>(m_payload, quint64(bytes.size() - at));
        m_payload -= skipped;
        at += qsizetype(skipped);
        if (m_payload == 0) m_state = State::first;
        continue;
      }
    }
    ++at;
  }
  return true;
}

}  // namespace qv::platform::remote

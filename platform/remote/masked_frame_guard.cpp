/*
 * Peeks at a socket's unread bytes, feeds the new ones to a frame scanner and ends the connection
 * when the scanner rejects them. m_unread links the handlers: beforeReading sets it to what was
 * scanned, afterReading lowers it to what the reader left.
 */
#include "platform/remote/masked_frame_guard.h"

#include <QTcpSocket>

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
  // With 10 bytes already scanned and 16 available, only the last 6 are fed; peek leaves all 16
  // for the reader.
  const QByteArray fresh = m_socket->peek(available).mid(m_unread);
  m_unread = available;
  if (!m_frames.feed(fresh)) refuse();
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
  // Unlike abort, this sends pending data first, so the close frame still goes out.
  m_socket->disconnectFromHost();
}

}  // namespace qv::platform::remote

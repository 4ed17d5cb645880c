/*
 * Relays raw bytes both ways between each client socket and a socket of its own to the target,
 * without interpreting them. The target is read when a connection is accepted, so forwardTo must
 * come before the first client, and a later call leaves running connections where they are.
 */
#include "platform/testing/support/front_door.h"

#include <stdexcept>

namespace qv::platform::testing {

FrontDoor::FrontDoor() {
  // Port 0 lets the system pick a free port, which port() then reports.
  if (!m_server.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("the front door cannot listen");
  QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
}

void FrontDoor::forwardTo(const QHostAddress& address, quint16 port) {
  m_address = address;
  m_port = port;
}

void FrontDoor::accept() {
  while (QTcpSocket* outside = m_server.nextPendingConnection()) {
    // Writes wait in the inside socket until it has connected.
    auto* inside = new QTcpSocket(outside);
    inside->connectToHost(m_address, m_port);
    QObject::connect(outside, &QTcpSocket::readyRead, inside, [outside, inside] { inside->write(outside->readAll()); });
    QObject::connect(inside, &QTcpSocket::readyRead, outside, [outside, inside] { outside->write(inside->readAll()); });
    // disconnectFromHost sends what is still waiting to be written before it closes. The inside
    // socket is a child of the outside one and is deleted with it.
    QObject::connect(inside, &QTcpSocket::disconnected, outside, &QTcpSocket::disconnectFromHost);
    QObject::connect(outside, &QTcpSocket::disconnected, outside, &QObject::deleteLater);
  }
}

}  // namespace qv::platform::testing

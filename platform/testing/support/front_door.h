#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace qv::platform::testing {

// A front door as a reverse proxy stands before a server's HTTP pages: it
// takes connections on a loopback port of its own (the public origin's)
// and forwards their bytes, the Host header as the client wrote it, to the
// address the pages listen at, and the answers back.
class FrontDoor {
 public:
  FrontDoor();
  FrontDoor(const FrontDoor&) = delete;
  FrontDoor& operator=(const FrontDoor&) = delete;

  quint16 port() const { return m_server.serverPort(); }
  // Where the connections from now on go.
  void forwardTo(const QHostAddress& address, quint16 port);

 private:
  void accept();

  QTcpServer m_server;
  QHostAddress m_address;
  quint16 m_port = 0;
};

}  // namespace qv::platform::testing

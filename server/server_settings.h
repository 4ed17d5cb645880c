#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>

namespace qv::server {

// What the server program runs with: its data folder (a flag) and, from its
// settings file, where it listens, its TLS certificate and key and its
// request cap. Loopback on port 8765 by default.
struct ServerSettings {
  QString dataFolder;
  QHostAddress address = QHostAddress::LocalHost;
  quint16 port = 8765;
  QString tlsCertificateFile;  // PEM; both or neither
  QString tlsKeyFile;
  qint64 maxRequestBytes = 8 * 1024 * 1024;
  QString keyFile;  // seals the token-signing key (server/key_file.h); required
  // How long an app may stay silent (no frame, no answer to a ping) before
  // its connection is dropped.
  std::chrono::milliseconds silence{60000};
  // The backend's HTTP pages (stored files, uploads, the account page the
  // mails link to) listen at httpAddress (loopback unless named) and
  // httpPort (0: any); httpOrigin, when set, is where apps and browsers on
  // other machines reach them (a TLS proxy in front of that port), and what
  // the addresses the server hands out start with. An address off this
  // machine is only for such a front door: it needs an https httpOrigin.
  QHostAddress httpAddress = QHostAddress(QHostAddress::LocalHost);
  quint16 httpPort = 0;
  std::optional<QUrl> httpOrigin;
};

// From the program's arguments: --data FOLDER (required), --settings FILE
// (JSON: "address", "port", "tlsCertificate", "tlsKey", "maxRequestBytes",
// "keyFile", "silenceTimeoutMs", "httpAddress", "httpPort", "httpOrigin"), --port N and --key-file FILE (override the
// file's; port 0 takes any free port). A key file is required. Throws std::invalid_argument with the line to show for a
// bad one.
ServerSettings readServerSettings(const QStringList& arguments);

}  // namespace qv::server

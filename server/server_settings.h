#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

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
};

// From the program's arguments: --data FOLDER (required), --settings FILE
// (JSON: "address", "port", "tlsCertificate", "tlsKey", "maxRequestBytes"),
// --port N (overrides the file's; 0 takes any free port). Throws
// std::invalid_argument with the line to show for a bad one.
ServerSettings readServerSettings(const QStringList& arguments);

}  // namespace qv::server

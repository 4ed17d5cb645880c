#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <optional>

namespace qv::core {

// The backend server an app reaches, and the certificates its TLS must
// chain to (empty: the system's store).
struct BackendServer {
  QUrl url;
  QList<QSslCertificate> pinnedCertificates;
};

// Where the backend runs for this build: none keeps it in this process
// (local builds); dev and prod builds reach the server of the build settings,
// or the self-hosted one the preferences in `dataFolder` name under
// "backend_server_url" (with "backend_server_certificate", a PEM file to pin).
// Throws std::runtime_error for a pinned certificate that cannot be read.
std::optional<BackendServer> backendServerForBuild(const QString& dataFolder);

}  // namespace qv::core

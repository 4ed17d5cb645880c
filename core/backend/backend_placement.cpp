/*
 * Decides which backend server a build talks to and which certificates its connection must accept.
 * A local build gets no server; other builds start from the address in the build settings, then
 * let the preferences file in the data folder replace the address and add pinned certificates.
 */
#include "core/backend/backend_placement.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "config/build_settings.h"
#include "platform/device/preferences_store.h"

namespace qv::core {

namespace {

const QString kServerUrlKey = QStringLiteral("backend_server_url");
const QString kCertificateKey = QStringLiteral("backend_server_certificate");

// Throws instead of returning an empty list, because an empty list means the system's certificate
// store: a bad file would otherwise silently turn pinning off. Every certificate in the file is
// returned, not just the first.
QList<QSslCertificate> readPinned(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the backend server's pinned certificate");
  QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
  if (certificates.isEmpty()) throw std::runtime_error("the backend server's pinned certificate is not PEM");
  return certificates;
}

}  // namespace

std::optional<BackendServer> backendServerForBuild(const QString& dataFolder) {
  if (QLatin1String(build::kEnvironment) == QLatin1String("local")) return std::nullopt;
  // If the build setting is empty and no preference replaces it, the result holds an empty URL,
  // which BackendApp treats as a request to embed.
  BackendServer server{QUrl(QString::fromUtf8(build::kBackendServer)), {}};
  if (dataFolder.isEmpty()) return server;
  const auto preferences = platform::device::PreferencesStore::open(QDir(dataFolder).filePath("preferences.json"));
  // The two preferences work independently, and a missing or empty one changes nothing. A
  // certificate set without an address is pinned for the build's own server.
  if (const auto url = preferences->getString(kServerUrlKey); url && !url->isEmpty()) server.url = QUrl(*url);
  if (const auto pinned = preferences->getString(kCertificateKey); pinned && !pinned->isEmpty())
    server.pinnedCertificates = readPinned(*pinned);
  return server;
}

}  // namespace qv::core

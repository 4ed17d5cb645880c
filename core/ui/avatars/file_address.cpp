/*
 * Turns a stored file reference into the address it can be loaded from. A bare path under the
 * files route, or an http or https loopback address with such a path, is rebuilt on the given
 * origin; other input comes back as parsed.
 */
#include "core/ui/avatars/file_address.h"

#include <QHostAddress>

namespace qv::core::ui {

namespace {

// The file server's download route (backend/files/file_server.h).
constexpr QLatin1StringView kFilesPath("/files/");

bool onLoopback(const QUrl& address) {
  if (address.host() == QLatin1String("localhost")) return true;
  // QHostAddress parses literal addresses and looks up no names, which is why "localhost" is
  // compared by name above.
  const QHostAddress host(address.host());
  return !host.isNull() && host.isLoopback();
}

}  // namespace

QUrl shownFileAddress(const QString& stored, const QUrl& origin) {
  const QUrl kept(stored);
  QString path;
  if (stored.startsWith(kFilesPath)) {
    path = stored;
  } else if ((kept.scheme() == QLatin1String("http") || kept.scheme() == QLatin1String("https")) && onLoopback(kept) &&
             kept.path().startsWith(kFilesPath) && origin.isValid() && !origin.isEmpty()) {
    path = kept.path();
  } else {
    return kept;
  }
  // Only a bare path can get here without an origin, since the loopback case already required one.
  if (!origin.isValid() || origin.isEmpty()) return QUrl();
  QUrl shown(origin);
  // The path begins with a slash, so an origin ending in "/" would otherwise give
  // "//files/ab12.jpg".
  QString base = shown.path();
  while (base.endsWith(u'/')) base.chop(1);
  shown.setPath(base + path);
  return shown;
}

}  // namespace qv::core::ui

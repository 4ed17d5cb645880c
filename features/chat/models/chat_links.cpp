/*
 * Trims an address, parses it in Qt's strict mode and hands back the URL only if its host and
 * scheme pass.
 */
#include "features/chat/models/chat_links.h"

namespace qv::chat {

std::optional<QUrl> openableLink(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  return url;
}

}  // namespace qv::chat

#include "core/ui/avatars/avatar_photo_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <utility>

#include "core/ui/avatars/file_address.h"

namespace qv::core::ui {

AvatarPhotoCache& AvatarPhotoCache::instance() {
  static auto* cache = new AvatarPhotoCache;  // lives as long as the process
  return *cache;
}

AvatarPhotoCache::AvatarPhotoCache() : m_network(new QNetworkAccessManager(this)) {}

std::optional<QImage> AvatarPhotoCache::cached(const QString& url) const {
  auto found = m_images.constFind(url);
  if (found == m_images.constEnd()) return std::nullopt;
  return *found;
}

void AvatarPhotoCache::request(const QString& url) {
  if (url.isEmpty() || m_images.contains(url) || m_pending.contains(url)) return;
  const QUrl address = shownFileAddress(url, m_fileOrigin ? m_fileOrigin() : QUrl());
  if (!address.isValid()) {
    emit failed(url);
    return;
  }
  m_pending.insert(url);
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = m_network->get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
    reply->deleteLater();
    m_pending.remove(url);
    QImage image;
    if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->readAll());
    if (image.isNull()) {
      emit failed(url);
      return;
    }
    m_images.insert(url, image);
    emit loaded(url);
  });
}

void AvatarPhotoCache::clear() { m_images.clear(); }

void AvatarPhotoCache::setFileOrigin(std::function<QUrl()> origin) { m_fileOrigin = std::move(origin); }

}  // namespace qv::core::ui

#include "core/ui/avatars/avatar_photo_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace qv::core::ui {

AvatarPhotoCache& AvatarPhotoCache::instance() {
  static auto* cache = new AvatarPhotoCache;  // lives as long as the process
  return *cache;
}

AvatarPhotoCache::AvatarPhotoCache() : network_(new QNetworkAccessManager(this)) {}

std::optional<QImage> AvatarPhotoCache::cached(const QString& url) const {
  auto found = images_.constFind(url);
  if (found == images_.constEnd()) return std::nullopt;
  return *found;
}

void AvatarPhotoCache::request(const QString& url) {
  if (url.isEmpty() || images_.contains(url) || pending_.contains(url)) return;
  const QUrl address(url);
  if (!address.isValid()) {
    emit failed(url);
    return;
  }
  pending_.insert(url);
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
    reply->deleteLater();
    pending_.remove(url);
    QImage image;
    if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->readAll());
    if (image.isNull()) {
      emit failed(url);
      return;
    }
    images_.insert(url, image);
    emit loaded(url);
  });
}

void AvatarPhotoCache::clear() { images_.clear(); }

}  // namespace qv::core::ui

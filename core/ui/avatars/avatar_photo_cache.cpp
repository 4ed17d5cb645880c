/*
 * Loads photos over the network and keeps them under the address the caller asked with, not the
 * one they were fetched from. A request ends in a loaded or failed signal unless the photo is
 * already held or on its way. Failures are remembered so that a move of the file store can ask
 * again.
 */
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
    m_failed.insert(url);
    // Sent before request returns, so a listener must be connected beforehand.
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
    // Covers both a network error and a reply that doesn't decode as an image.
    if (image.isNull()) {
      m_failed.insert(url);
      emit failed(url);
      return;
    }
    m_failed.remove(url);
    m_images.insert(url, image);
    emit loaded(url);
  });
}

void AvatarPhotoCache::clear() { m_images.clear(); }

void AvatarPhotoCache::followFileOrigin(std::function<QUrl()> origin, platform::async::Stream<QUrl> moves) {
  m_fileOrigin = std::move(origin);
  m_originMoves = moves.listen([this](const QUrl& moved) {
    // Only the store's files are shown at its address; other failures stay.
    const QSet<QString> failures = m_failed;
    // Walks a copy, because request may add to the set of failures during the loop.
    for (const QString& url : failures) {
      if (shownFileAddress(url, moved) == QUrl(url)) continue;
      m_failed.remove(url);
      // Request asks m_fileOrigin for the address, so that function must already give the new one
      // when the move is announced.
      request(url);
    }
  });
}

}  // namespace qv::core::ui

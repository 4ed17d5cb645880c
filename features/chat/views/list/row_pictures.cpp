/*
 * Gives painted rows their remote images out of the shared photo cache, and draws an image cut to
 * a rounded box.
 */
#include "features/chat/views/list/row_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/avatars/initials_avatar.h"

namespace qv::chat {

namespace ui = core::ui;

RowPictures::RowPictures(QObject* parent) : QObject(parent) {
  ui::AvatarPhotoCache& cache = ui::AvatarPhotoCache::instance();
  connect(&cache, &ui::AvatarPhotoCache::loaded, this, [this](const QString& url) {
    // The cache serves other users as well, so pictures this object did not ask for cause no
    // repaint.
    if (m_asked.contains(url)) emit changed();
  });
  connect(&cache, &ui::AvatarPhotoCache::failed, this, [this](const QString& url) {
    if (m_asked.contains(url)) m_failed.insert(url);
  });
}

std::optional<QImage> RowPictures::picture(const QString& url) const {
  if (url.isEmpty() || m_failed.contains(url)) return std::nullopt;
  ui::AvatarPhotoCache& cache = ui::AvatarPhotoCache::instance();
  if (std::optional<QImage> image = cache.cached(url)) return image;
  if (m_asked.contains(url)) return std::nullopt;
  const QString scheme = QUrl(url).scheme();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return std::nullopt;
  // Marked before the request: repaints while it loads do not ask again, and the handlers above
  // know the address as one of ours.
  m_asked.insert(url);
  cache.request(url);
  return std::nullopt;
}

void paintCoverPicture(QPainter& painter, const QRectF& box, double radius, const QImage& image) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  // Intersecting keeps the clip the painter already has, so a picture stays inside that too.
  painter.setClipPath(shape, Qt::IntersectClip);
  painter.drawImage(box, image, ui::coverSourceRect(image.size(), box.size()));
  painter.restore();
}

}  // namespace qv::chat

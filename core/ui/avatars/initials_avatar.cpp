/*
 * Paints a rounded square with either a loaded photo or the initials on a colour. Setting a URL
 * tries the shared photo cache first and then requests a load; the cache's loaded signal leads
 * back to takePhoto, which keeps the image and schedules a repaint. Painting depends only on
 * whether an image is held, so a missing or failed photo needs no state of its own.
 */
#include "core/ui/avatars/initials_avatar.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

InitialsAvatar::InitialsAvatar(const QString& name, InitialsAvatarOptions options, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_name(name), m_options(std::move(options)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(name);
  // The cache is shared, so this signal also arrives for other avatars' URLs; takePhoto filters
  // them out. The connection is made before the first request so that its answer is not missed.
  connect(&AvatarPhotoCache::instance(), &AvatarPhotoCache::loaded, this, &InitialsAvatar::takePhoto);
  setPhotoUrl(m_options.photoUrl);
}

void InitialsAvatar::setPhotoUrl(const QString& url) {
  m_options.photoUrl = url;
  // The old photo goes at once, so the initials and not the previous picture show while the new
  // one loads.
  m_photo = {};
  if (!url.isEmpty()) {
    takePhoto(url);
    AvatarPhotoCache::instance().request(url);
  }
  update();
}

void InitialsAvatar::takePhoto(const QString& url) {
  // Also drops a late answer for a URL that has been replaced in the meantime.
  if (url != m_options.photoUrl) return;
  if (auto image = AvatarPhotoCache::instance().cached(url)) {
    m_photo = *image;
    update();
  }
}

QString InitialsAvatar::initials() const { return initialsOf(m_name); }
QColor InitialsAvatar::background() const { return m_options.background.value_or(accentFor(m_name)); }
double InitialsAvatar::radius() const { return m_options.radius.value_or(0.29 * m_options.size); }

QSize InitialsAvatar::sizeHint() const {
  const int side = qRound(m_options.size);
  return {side, side};
}

QRectF coverSourceRect(const QSizeF& image, const QSizeF& target) {
  // An empty size would lead to a division by zero below.
  if (image.isEmpty() || target.isEmpty()) return {};
  // The larger ratio makes the image cover both sides. For 200 x 100 in 40 x 40 the ratios are 0.2
  // and 0.4; 0.4 gives a 100 x 100 source at (50, 0).
  const double scale = std::max(target.width() / image.width(), target.height() / image.height());
  const QSizeF source(target.width() / scale, target.height() / scale);
  return {(image.width() - source.width()) / 2, (image.height() - source.height()) / 2, source.width(),
          source.height()};
}

void InitialsAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF square(0, 0, m_options.size, m_options.size);
  QPainterPath shape;
  shape.addRoundedRect(square, radius(), radius());
  if (!m_photo.isNull()) {
    painter.setClipPath(shape);
    painter.drawImage(square, m_photo, coverSourceRect(m_photo.size(), square.size()));
    return;
  }
  painter.fillPath(shape, background());
  TextStyle style = labelLargeStyle(this);
  // The text scales with the square: a size of 40 gives 16.
  style.size = 0.4 * m_options.size;
  style.weight = 800;
  style.height = 1.0;
  style.letterSpacing = 0;
  style.color = m_options.initialsColor.value_or(Qt::white);
  paintText(painter, square, style, initials(), {.alignment = Qt::AlignCenter, .elide = false});
}

}  // namespace qv::core::ui

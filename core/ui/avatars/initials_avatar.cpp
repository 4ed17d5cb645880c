#include "core/ui/avatars/initials_avatar.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

InitialsAvatar::InitialsAvatar(const QString& name, InitialsAvatarOptions options, QWidget* parent)
    : ThemeAware<QWidget>(parent), name_(name), options_(std::move(options)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(name);
  connect(&AvatarPhotoCache::instance(), &AvatarPhotoCache::loaded, this, &InitialsAvatar::takePhoto);
  setPhotoUrl(options_.photoUrl);
}

void InitialsAvatar::setPhotoUrl(const QString& url) {
  options_.photoUrl = url;
  photo_ = {};
  if (!url.isEmpty()) {
    takePhoto(url);
    AvatarPhotoCache::instance().request(url);
  }
  update();
}

void InitialsAvatar::takePhoto(const QString& url) {
  if (url != options_.photoUrl) return;
  if (auto image = AvatarPhotoCache::instance().cached(url)) {
    photo_ = *image;
    update();
  }
}

QString InitialsAvatar::initials() const { return initialsOf(name_); }
QColor InitialsAvatar::background() const { return options_.background.value_or(accentFor(name_)); }
double InitialsAvatar::radius() const { return options_.radius.value_or(0.29 * options_.size); }

QSize InitialsAvatar::sizeHint() const {
  const int side = qRound(options_.size);
  return {side, side};
}

QRectF coverSourceRect(const QSizeF& image, const QSizeF& target) {
  if (image.isEmpty() || target.isEmpty()) return {};
  const double scale = std::max(target.width() / image.width(), target.height() / image.height());
  const QSizeF source(target.width() / scale, target.height() / scale);
  return {(image.width() - source.width()) / 2, (image.height() - source.height()) / 2, source.width(),
          source.height()};
}

void InitialsAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF square(0, 0, options_.size, options_.size);
  QPainterPath shape;
  shape.addRoundedRect(square, radius(), radius());
  if (!photo_.isNull()) {
    painter.setClipPath(shape);
    painter.drawImage(square, photo_, coverSourceRect(photo_.size(), square.size()));
    return;
  }
  painter.fillPath(shape, background());
  TextStyle style = labelLargeStyle(this);
  style.size = 0.4 * options_.size;
  style.weight = 800;
  style.height = 1.0;
  style.letterSpacing = 0;
  style.color = options_.initialsColor.value_or(Qt::white);
  paintText(painter, square, style, initials(), {.alignment = Qt::AlignCenter, .elide = false});
}

}  // namespace qv::core::ui

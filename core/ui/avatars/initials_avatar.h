#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

struct InitialsAvatarOptions {
  std::optional<QColor> background;  // default: accentFor(name)
  double size = 40;
  std::optional<double> radius;         // default: 0.29 x size
  QString photoUrl;                     // none when empty
  std::optional<QColor> initialsColor;  // default: white
};

// A person, team or league in a rounded square: the photo when there is one
// and it has loaded, otherwise the initials on the name's colour.
class InitialsAvatar : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  InitialsAvatar(const QString& name, InitialsAvatarOptions options = {}, QWidget* parent = nullptr);

  QString initials() const;
  QColor background() const;
  double radius() const;
  bool showsPhoto() const { return !m_photo.isNull(); }
  void setPhotoUrl(const QString& url);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void takePhoto(const QString& url);

  QString m_name;
  InitialsAvatarOptions m_options;
  QImage m_photo;
};

// The part of an image that fills a square when scaled to cover it, centred.
QRectF coverSourceRect(const QSizeF& image, const QSizeF& target);

}  // namespace qv::core::ui

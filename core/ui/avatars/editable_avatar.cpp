#include "core/ui/avatars/editable_avatar.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include "core/errors/snackbar_messenger.h"
#include "core/log/app_logger.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/gallery_image.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/pressable.h"

namespace qv::core::ui {
namespace {

// Black at 35 % over the avatar with a turning white arc in its centre.
class UploadOverlay : public QWidget {
 public:
  explicit UploadOverlay(QWidget* parent) : QWidget(parent), spin_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(1000);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
      angle_ = angle.toDouble();
      update();
    });
  }

 protected:
  void showEvent(QShowEvent*) override { spin_->start(); }
  void hideEvent(QHideEvent*) override { spin_->stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, EditableAvatar::kSize, EditableAvatar::kSize), EditableAvatar::kRadius,
                         EditableAvatar::kRadius);
    painter.fillPath(shape, QColor(0, 0, 0, qRound(0.35 * 255)));
    const double stroke = 2.4;
    const double side = 22 - stroke;
    const QRectF arc(EditableAvatar::kSize / 2 - side / 2, EditableAvatar::kSize / 2 - side / 2, side, side);
    painter.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(arc, qRound(-angle_ * 16), 270 * 16);
  }

 private:
  QVariantAnimation* spin_;
  double angle_ = 0;
};

// A primary circle ringed in the surface colour, holding a white pencil.
class EditBadge : public Pressable {
 public:
  explicit EditBadge(QWidget* parent) : Pressable(parent) {
    setAccessibleName(QStringLiteral("Change photo"));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(1, 1, EditableAvatar::kBadgeSize - 2, EditableAvatar::kBadgeSize - 2);
    painter.setPen(QPen(surfaceColor(this), 2));
    painter.setBrush(primaryColor(this));
    painter.drawEllipse(circle);
    paintIcon(painter, rect(), QStringLiteral("edit"), Qt::white, 14);
  }
};

}  // namespace

// The steps of one upload; holds the view only through a guard, since it may
// be closed while the picker or the upload is open.
class EditableAvatarFlow {
 public:
  static platform::async::Task<> run(QPointer<EditableAvatar> view) {
    std::optional<platform::device::PickedImage> picked;
    try {
      picked = co_await pickGalleryImage();
    } catch (...) {
      if (view) view->reportFailure(std::current_exception());
      co_return;
    }
    if (!picked || !view) co_return;
    view->setUploading(true);
    PhotoUploadCallback upload = view->upload_;
    try {
      co_await upload(std::move(*picked));
    } catch (...) {
      if (view) view->reportFailure(std::current_exception());
    }
    if (view) view->setUploading(false);
  }
};

EditableAvatar::EditableAvatar(const QString& name, const QString& photoUrl, const QColor& background,
                               PhotoUploadCallback upload, QWidget* parent)
    : QWidget(parent),
      upload_(std::move(upload)),
      avatar_(new InitialsAvatar(name, {.background = background, .size = kSize, .radius = kRadius, .photoUrl = photoUrl},
                                 this)),
      overlay_(new UploadOverlay(this)),
      badge_(new EditBadge(this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  overlay_->setGeometry(0, 0, int(kSize), int(kSize));
  overlay_->hide();
  const int badgeOrigin = int(kSize + kBadgeOverhang - kBadgeSize);
  badge_->setGeometry(badgeOrigin, badgeOrigin, int(kBadgeSize), int(kBadgeSize));
  badge_->setAction([this] { startUpload(); });
}

QSize EditableAvatar::sizeHint() const {
  const int side = int(kSize + kBadgeOverhang);
  return {side, side};
}

void EditableAvatar::startUpload() {
  if (uploading_) return;
  platform::async::spawn(EditableAvatarFlow::run(this), QStringLiteral("photo upload"));
}

void EditableAvatar::setUploading(bool uploading) {
  uploading_ = uploading;
  overlay_->setVisible(uploading);
  badge_->setAction(uploading ? std::function<void()>() : [this] { startUpload(); });
  badge_->setAnnouncedEnabled(!uploading);
}

void EditableAvatar::reportFailure(std::exception_ptr error) {
  if (reporter_) {
    reporter_(error, kFailureMessage);
    return;
  }
  AppLogger::instance().logError(kFailureMessage, error);
  if (auto* messenger = SnackbarMessenger::of(this)) messenger->show(errorSnackbarMessage(kFailureMessage));
}

}  // namespace qv::core::ui

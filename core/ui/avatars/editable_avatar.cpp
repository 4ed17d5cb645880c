/*
 * Draws the editable avatar as three stacked parts, and runs the pick and upload behind its badge.
 * A tap starts a coroutine that waits for an image, switches the view to its uploading state,
 * awaits the callback and switches back. Either wait may outlast the widget, so the flow checks
 * its guarded pointer after each one. Errors from both steps end in the same report.
 */
#include "core/ui/avatars/editable_avatar.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include "core/errors/error_path.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/gallery_image.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/pressable.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
namespace {

// Black at 35 % over the avatar with a turning white arc in its centre.
class UploadOverlay : public QWidget {
 public:
  explicit UploadOverlay(QWidget* parent) : QWidget(parent), m_spin(new QVariantAnimation(this)) {
    // Lets clicks pass through to what lies under the overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    // Repeats until stopped; the show and hide handlers start and stop it, so nothing is animated
    // while the overlay is hidden.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
      m_angle = angle.toDouble();
      update();
    });
  }

 protected:
  void showEvent(QShowEvent*) override { m_spin->start(); }
  void hideEvent(QHideEvent*) override { m_spin->stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, EditableAvatar::kSize, EditableAvatar::kSize), EditableAvatar::kRadius,
                         EditableAvatar::kRadius);
    painter.fillPath(shape, QColor(0, 0, 0, qRound(0.35 * 255)));
    const double stroke = 2.4;
    // The pen straddles the line it draws, so the arc's box is 19.6 wide to make the outer edge
    // 22.
    const double side = 22 - stroke;
    const QRectF arc(EditableAvatar::kSize / 2 - side / 2, EditableAvatar::kSize / 2 - side / 2, side, side);
    painter.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise; the minus makes the
    // spinner turn clockwise. The arc covers three quarters of the circle.
    painter.drawArc(arc, qRound(-m_angle * 16), 270 * 16);
  }

 private:
  QVariantAnimation* m_spin;
  double m_angle = 0;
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
    // Inset by half the pen's width of 2, so the ring reaches the badge's edge without being
    // clipped.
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
    // Ends quietly when nothing was picked or the view has closed meanwhile.
    if (!picked || !view) co_return;
    view->setUploading(true);
    // Copied into the coroutine, because the view and its own callback may be destroyed while the
    // upload runs.
    PhotoUploadCallback upload = view->m_upload;
    try {
      co_await upload(std::move(*picked));
    } catch (...) {
      if (view) view->reportFailure(std::current_exception());
    }
    // Reached after success and failure alike, so the badge works again either way.
    if (view) view->setUploading(false);
  }
};

EditableAvatar::EditableAvatar(const QString& name, const QString& photoUrl, const QColor& background,
                               PhotoUploadCallback upload, QWidget* parent)
    : QWidget(parent),
      m_upload(std::move(upload)),
      m_avatar(new InitialsAvatar(
          name, {.background = background, .size = kSize, .radius = kRadius, .photoUrl = photoUrl}, this)),
      m_overlay(new UploadOverlay(this)),
      m_badge(new EditBadge(this)) {
  // The children are created in the order avatar, overlay, badge, which is also their stacking
  // order: the overlay covers the avatar and the badge stays on top.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_overlay->setGeometry(0, 0, int(kSize), int(kSize));
  m_overlay->hide();
  // 72 + 4 - 30 = 46, so the badge spans 46 to 76 and sticks out 4 beyond the avatar's bottom
  // right corner; sizeHint makes room for that.
  const int badgeOrigin = int(kSize + kBadgeOverhang - kBadgeSize);
  m_badge->setGeometry(badgeOrigin, badgeOrigin, int(kBadgeSize), int(kBadgeSize));
  m_badge->setAction([this] { startUpload(); });
}

QSize EditableAvatar::sizeHint() const {
  const int side = int(kSize + kBadgeOverhang);
  return {side, side};
}

void EditableAvatar::startUpload() {
  if (m_uploading) return;
  platform::async::spawn(EditableAvatarFlow::run(this), QStringLiteral("photo upload"));
}

void EditableAvatar::setUploading(bool uploading) {
  m_uploading = uploading;
  m_overlay->setVisible(uploading);
  // The badge loses its action during an upload and is announced as disabled; both come back
  // together at the end.
  m_badge->setAction(uploading ? std::function<void()>() : [this] { startUpload(); });
  m_badge->setAnnouncedEnabled(!uploading);
}

void EditableAvatar::reportFailure(std::exception_ptr error) {
  reportError(platform::state::containerOf(this), this, std::move(error), {}, kFailureMessage);
}

}  // namespace qv::core::ui

/*
 * Paints one chat attachment as a fixed-size tile and turns a tap into a viewer, a system open or
 * an upload retry. AttachmentTile::render merges the stored attachment with this device's entry in
 * the uploads map into one tile state, hands it with any cached picture to
 * AttachmentFace::display, and binds the state's tap as the face's action. Pictures and opening
 * taps resolve their address against the store's origin first and drop it when it lies elsewhere.
 * A picture not yet cached is requested, and the cache's loaded signal then leads to another
 * render.
 */
#include "features/chat/views/attachments/attachment_tile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/avatars/file_address.h"
#include "core/ui/video/video_viewer_overlay.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "features/chat/data/chat_media_repository.h"
#include "features/chat/state/chat_attachment_controller.h"
#include "features/chat/state/chat_attachment_uploads.h"
#include "features/chat/views/attachments/image_viewer_dialog.h"

namespace qv::chat {

namespace {

using Look = AttachmentTileState::Look;
using Tap = AttachmentTileState::Tap;

constexpr double kRadius = 14;
constexpr double kPlayMarkSize = 48;
constexpr double kSquareRingSide = 28;
constexpr double kFileRingSide = 22;
constexpr double kRingStroke = 2.5;
constexpr double kFileIconSize = 26;
constexpr double kRetryIconSize = 24;
constexpr int kFilePadding = 12;
constexpr int kFileIconGap = 10;
constexpr int kRingLabelGap = 8;
constexpr double kLineSize = 9;

core::TextStyle lineStyle(const QWidget* widget) {
  return core::pavThemeOf(widget).monoLabel.withSize(kLineSize).withColor(core::onSurfaceColor(widget));
}

// The image scaled to cover the box, centred, the overflow cut.
QRectF coverRect(const QSizeF& image, const QRectF& box) {
  // A 400 x 200 image in a 220 x 220 box becomes 440 x 220 and starts at x = -110, so the caller
  // has to clip what sticks out.
  const QSizeF covered = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
  return QRectF(box.center().x() - covered.width() / 2, box.center().y() - covered.height() / 2, covered.width(),
                covered.height());
}

}  // namespace

QSize attachmentTileSize(AttachmentType type, const core::AppTheme& theme) {
  constexpr int side = AttachmentFace::kSide;
  if (type != AttachmentType::file) return QSize(side, side);
  // The title and the small line stack beside the icon, and the taller side sets the height: with
  // 26 for the icon the card is at least 12 + 26 + 12 = 50 high.
  const double lines = theme.text.bodyMedium.lineHeight() + theme.pav.monoLabel.withSize(kLineSize).lineHeight();
  return QSize(side, qRound(kFilePadding * 2 + std::max(kFileIconSize, lines)));
}

AttachmentFace::AttachmentFace(QWidget* parent) : Pressable(parent), m_spin(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("attachment_face"));
  // 360 degrees meets 0 again, so the loop shows no jump. A loop count of -1 runs until display
  // stops it.
  m_spin->setStartValue(0.0);
  m_spin->setEndValue(360.0);
  m_spin->setDuration(1200);
  m_spin->setLoopCount(-1);
  connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    m_spinAngle = angle.toDouble();
    update();
  });
}

void AttachmentFace::display(const AttachmentTileState& state, std::optional<QImage> picture) {
  // Compared before m_state is overwritten. In the state it is the look that decides sizeHint, so
  // other changes need a repaint but no new layout.
  const bool resized = state.look != m_state.look;
  m_state = state;
  m_picture = std::move(picture);
  const bool retry = state.tap == Tap::retry;
  setToolTip(retry && state.look == Look::placeholder ? QStringLiteral("Retry upload") : QString());
  // The file case comes before retry so that a failed file is still read out with its title, as in
  // "File, Tap to retry".
  setAccessibleName(state.look == Look::file      ? state.title + QStringLiteral(", ") + state.line
                    : retry                       ? QStringLiteral("Retry upload")
                    : state.look == Look::picture ? (state.playMark ? QStringLiteral("Video") : QStringLiteral("Photo"))
                                                  : state.line);
  setCursor(state.tap == Tap::nothing ? Qt::ArrowCursor : Qt::PointingHandCursor);
  if (isSpinning()) {
    if (m_spin->state() != QAbstractAnimation::Running) m_spin->start();
  } else {
    m_spin->stop();
  }
  if (resized) updateGeometry();
  update();
}

// A placeholder has a ring until it fails; a file card has one as long as it offers no tap.
bool AttachmentFace::showsRing() const {
  if (m_state.look == Look::placeholder) return !m_state.failed;
  return m_state.look == Look::file && m_state.tap == Tap::nothing;
}

bool AttachmentFace::isSpinning() const { return showsRing() && !m_state.progress; }

QSize AttachmentFace::sizeHint() const {
  return attachmentTileSize(m_state.look == Look::file ? AttachmentType::file : AttachmentType::image,
                            core::themeOf(this));
}

void AttachmentFace::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  // The fill lies under every look, so a picture whose image has not arrived shows as this plain
  // rounded shape.
  painter.fillPath(shape, core::pavThemeOf(this).rule);
  if (m_state.look == Look::file) return paintFile(painter);
  if (m_state.look == Look::placeholder) return paintPlaceholder(painter);

  if (m_picture) {
    // The clip rounds the corners and cuts coverRect's overflow; restoring lifts it before the
    // play mark is drawn.
    painter.save();
    painter.setClipPath(shape);
    painter.drawImage(coverRect(m_picture->size(), rect()), *m_picture);
    painter.restore();
  }
  if (m_state.playMark) core::paintIcon(painter, rect(), QStringLiteral("play_arrow"), Qt::white, kPlayMarkSize);
}

void AttachmentFace::paintPlaceholder(QPainter& painter) {
  if (m_state.failed) {
    core::paintIcon(painter, rect(), QStringLiteral("refresh"), core::onSurfaceColor(this), kRetryIconSize);
    return;
  }
  const core::TextStyle style = lineStyle(this);
  const double block = kSquareRingSide + kRingLabelGap + style.lineHeight();
  const double top = (height() - block) / 2;
  paintRing(painter, QRectF((width() - kSquareRingSide) / 2, top, kSquareRingSide, kSquareRingSide));
  painter.setFont(style.font());
  painter.setPen(style.color);
  painter.drawText(QRectF(0, top + kSquareRingSide + kRingLabelGap, width(), style.lineHeight()), Qt::AlignCenter,
                   m_state.line);
}

void AttachmentFace::paintFile(QPainter& painter) {
  const QRectF leading(kFilePadding, (height() - kFileIconSize) / 2, kFileIconSize, kFileIconSize);
  if (showsRing()) {
    // The ring is 22 wide in the icon's box of 26, so 2 comes off each side and the text keeps its
    // place when the icon follows.
    const double inset = (kFileIconSize - kFileRingSide) / 2;
    paintRing(painter, leading.adjusted(inset, inset, -inset, -inset));
  } else {
    const QString icon =
        m_state.failed && m_state.tap == Tap::retry ? QStringLiteral("refresh") : QStringLiteral("description");
    core::paintIcon(painter, leading, icon, core::pavThemeOf(this).accent, kFileIconSize);
  }
  const core::TextStyle titleStyle = core::bodyMediumStyle(this);
  const core::TextStyle small = lineStyle(this);
  // On a card 220 wide the icon ends at 38, the text starts at 48 and has 160 before the right
  // padding; longer text is elided.
  const double left = leading.right() + kFileIconGap;
  const double textWidth = width() - left - kFilePadding;
  const double top = (height() - titleStyle.lineHeight() - small.lineHeight()) / 2;
  painter.setFont(titleStyle.font());
  painter.setPen(core::onSurfaceColor(this));
  painter.drawText(QRectF(left, top, textWidth, titleStyle.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(titleStyle.font()).elidedText(m_state.title, Qt::ElideRight, textWidth));
  painter.setFont(small.font());
  painter.setPen(small.color);
  painter.drawText(QRectF(left, top + titleStyle.lineHeight(), textWidth, small.lineHeight()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(small.font()).elidedText(m_state.line, Qt::ElideRight, textWidth));
}

void AttachmentFace::paintRing(QPainter& painter, const QRectF& box) {
  // A pen paints half its width to either side of the path, so without this inset the ring would
  // reach 1.25 beyond its box.
  const QRectF arc = box.adjusted(kRingStroke / 2, kRingStroke / 2, -kRingStroke / 2, -kRingStroke / 2);
  painter.setPen(QPen(core::primaryColor(this), kRingStroke, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. A
  // progress of 0.4 gives a span of -2304, which is 144 degrees clockwise.
  if (m_state.progress) {
    // From the top, clockwise.
    painter.drawArc(arc, 90 * 16, -qRound(std::clamp(*m_state.progress, 0.0, 1.0) * 360 * 16));
  } else {
    painter.drawArc(arc, qRound(-m_spinAngle * 16), 270 * 16);
  }
}

AttachmentTile::AttachmentTile(MessageAttachment attachment, QWidget* parent)
    : ConsumerWidget(parent), m_attachment(std::move(attachment)), m_face(new AttachmentFace(this)) {
  setObjectName(QStringLiteral("attachment_tile"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The cache is one shared instance, so loaded may name another tile's picture; the tile rebuilds
  // just for the address it waits for.
  connect(&core::ui::AvatarPhotoCache::instance(), &core::ui::AvatarPhotoCache::loaded, this,
          [this](const QString& url) {
            if (url == m_followedPicture) rebuildNow();
          });
}

void AttachmentTile::setAttachment(MessageAttachment attachment) {
  if (attachment == m_attachment) return;
  m_attachment = std::move(attachment);
  rebuildNow();
}

void AttachmentTile::render() {
  const QMap<QString, AttachmentUpload> uploads = watch(chatAttachmentUploadsProvider);
  // Stays empty when this device has no upload of the attachment; the state then rests on the
  // stored attachment alone.
  std::optional<UploadSeen> seen;
  if (const auto entry = uploads.constFind(m_attachment.id); entry != uploads.constEnd())
    seen = UploadSeen{.progress = entry->progress, .failed = entry->failed};
  const AttachmentTileState state = attachmentTileState(m_attachment, seen);
  // display goes before sizeHint below, which reads the look just set, and the fixed size goes
  // before setGeometry, which takes it over through rect().
  m_face->display(state, picture(state));
  const Tap tap = state.tap;
  m_face->setAction(tap == Tap::nothing ? std::function<void()>() : [this, tap] { this->tap(tap); });
  setFixedSize(m_face->sizeHint());
  m_face->setGeometry(rect());
}

std::optional<QImage> AttachmentTile::picture(const AttachmentTileState& state) {
  // Cleared on each render, so a late answer for an earlier address no longer rebuilds the tile.
  m_followedPicture.clear();
  if (!state.pictureUrl) return std::nullopt;
  // Watched: a picture shown before the server named its file store's
  // origin, or after it named another, is asked for there.
  const QUrl origin = watch(chatUploadOriginProvider);
  const QUrl shown = core::ui::shownFileAddress(*state.pictureUrl, origin);
  // Checked before the cache is asked, so an address off the origin is neither shown nor
  // requested.
  if (!isOnOrigin(shown, origin)) return std::nullopt;
  core::ui::AvatarPhotoCache& pictures = core::ui::AvatarPhotoCache::instance();
  if (std::optional<QImage> cached = pictures.cached(shown.toString())) return cached;
  // Recorded before the request, so the loaded handler recognises the answer however soon it
  // comes.
  m_followedPicture = shown.toString();
  pictures.request(m_followedPicture);
  return std::nullopt;
}

// Resolves the address again at the tap, against the origin known by then, instead of keeping one
// from the last render.
void AttachmentTile::tap(Tap tap) {
  const QUrl origin = watch(chatUploadOriginProvider);
  const QString url = core::ui::shownFileAddress(m_attachment.url.value_or(QString()), origin).toString();
  const bool onOrigin = isOnOrigin(QUrl(url), origin);
  switch (tap) {
    case Tap::openViewer:
      if (!onOrigin) return;
      if (m_attachment.type == AttachmentType::video) {
        platform::async::spawn(core::ui::showVideoViewerDialog(this, url), QStringLiteral("chat video viewer"));
      } else {
        platform::async::spawn(showImageViewerDialog(this, url), QStringLiteral("chat image viewer"));
      }
      return;
    case Tap::openExternally:
      // The system's handler gets the address as one argument; the store
      // serves it as a download.
      if (onOrigin) read(accounts::urlLauncherProvider)->openUrl(QUrl(url));
      return;
    case Tap::retry: {
      // A retry goes by the attachment's id, so the origin check plays no part. Its progress
      // reaches the tile through the watched uploads map.
      std::shared_ptr<ChatAttachmentUploads> uploads = read(chatAttachmentUploadsProvider.notifier());
      platform::async::spawn(uploads->retry(m_attachment.id), QStringLiteral("chat attachment retry"));
      return;
    }
    case Tap::nothing: return;
  }
}

}  // namespace qv::chat

#pragma once

#include <QImage>
#include <optional>

#include "core/theme/app_theme.h"
#include "core/ui/base/pressable.h"
#include "features/chat/models/attachment_tile_state.h"
#include "features/chat/models/message.h"
#include "platform/state/consumer_widget.h"

class QVariantAnimation;

namespace qv::chat {

// The size of an attachment's tile on the theme: a square for a picture,
// a video or a placeholder, a one-line card for a file. The message list
// reserves exactly this under a message.
QSize attachmentTileSize(AttachmentType type, const core::AppTheme& theme);

// What one attachment looks like, painted from its tile state: a picture
// (with a play mark for a video), a rule-coloured square with a retry
// control or a ring and "Uploading…", or a file card. Its action is the
// state's tap, set by the tile that places it.
class AttachmentFace : public core::ui::Pressable {
  Q_OBJECT

 public:
  explicit AttachmentFace(QWidget* parent = nullptr);

  void display(const AttachmentTileState& state, std::optional<QImage> picture);
  const AttachmentTileState& state() const { return m_state; }
  bool hasPicture() const { return m_picture.has_value(); }
  // Whether a ring turns without a value.
  bool isSpinning() const;

  QSize sizeHint() const override;

  static constexpr int kSide = 220;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool showsRing() const;
  void paintPlaceholder(QPainter& painter);
  void paintFile(QPainter& painter);
  void paintRing(QPainter& painter, const QRectF& box);

  AttachmentTileState m_state;
  std::optional<QImage> m_picture;
  QVariantAnimation* m_spin;
  double m_spinAngle = 0;
};

// One attachment of a message, following this device's upload of it: taps
// open the picture or video viewer, open a ready file with the system, or
// retry a failed upload. Pictures and files are taken only from the file
// store's origin; any other address shows as a picture that did not load
// and opens nothing.
class AttachmentTile : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit AttachmentTile(MessageAttachment attachment, QWidget* parent = nullptr);

  AttachmentFace* face() const { return m_face; }
  const MessageAttachment& attachment() const { return m_attachment; }
  // The stored attachment changed (its upload landed, it failed): shown in place.
  void setAttachment(MessageAttachment attachment);

 protected:
  void render() override;

 private:
  void tap(AttachmentTileState::Tap tap);
  std::optional<QImage> picture(const AttachmentTileState& state);

  MessageAttachment m_attachment;
  AttachmentFace* m_face;
  QString m_followedPicture;
};

}  // namespace qv::chat

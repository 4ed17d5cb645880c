#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/theme/app_theme.h"
#include "features/chat/models/message.h"
#include "features/chat/models/message_text.h"
#include "features/chat/models/thread_rows.h"
#include "features/chat/views/thread/thread_view_config.h"

class QTextDocument;
class QPainter;

namespace qv::chat {

// What one row of a thread shows besides the message: where it sits among
// its neighbours, whether it is the target of the earlier-message view and
// whether it is the newest of the live list.
struct MessageRowContext {
  MessageRowPlan plan;
  bool highlighted = false;
  bool newest = false;
  core::DateTime now;
};

class RowPictures;

// What a row's painting takes beside its layout: the list's moment.
struct RowPaintState {
  double highlight = 1;                   // how far the highlighted row's tint has come in (0 to 1)
  bool avatarHovered = false;             // the pointer is on a sender avatar that opens someone
  const RowPictures* pictures = nullptr;  // photos and preview images, when loaded
};

// A part of a row that does something when clicked.
struct RowHit {
  enum class Kind { none, sender, replyQuote, link, mention, reaction, seenBy, preview };
  Kind kind = Kind::none;
  QString value;  // the address, the mentioned name, the emoji, or "avatar" for a sender's avatar
};

// One message row laid out for a width: its height, the boxes of its parts
// and the text document, for painting and for clicks. Pure geometry over
// the theme; the list keeps a few of them for the rows on screen.
class MessageRowLayout {
 public:
  MessageRowLayout(const ThreadViewConfig& config, const Message& message, const MessageRowContext& context,
                   const core::AppTheme& theme, int width);
  ~MessageRowLayout();

  int height() const { return m_height; }
  void paint(QPainter& painter, const QPointF& origin, const RowPaintState& state = {}) const;
  // What is at the point (row coordinates).
  RowHit hitAt(const QPointF& point) const;
  // Where widgets stand in for painting: the attachments and the lineup card.
  std::optional<QRectF> attachmentsRect() const { return m_attachments; }
  std::optional<QRectF> lineupRect() const { return m_lineup; }
  bool mine() const { return m_mine; }

  static constexpr int kAvatar = 32;
  static constexpr int kAvatarGap = 10;
  static constexpr int kTileGap = 8;
  static constexpr int kPreviewWidth = 320;

 private:
  struct Chip {
    QString emoji;
    int count = 0;
    bool reacted = false;
    QRectF box;
  };
  void layOutColumn(double left, double width, double& y);
  double place(double width, double columnLeft, double columnWidth) const;

  const core::AppTheme& m_theme;
  Message m_message;
  MessageRowContext m_context;
  std::optional<QString> m_uid;
  bool m_mine = false;
  bool m_team = false;
  int m_width = 0;
  int m_height = 0;
  QString m_senderName;
  std::optional<QString> m_dayLabel;
  QRectF m_dayBox;
  QRectF m_avatarBox;
  QRectF m_senderBox;
  QRectF m_timeBox;
  QRectF m_replyBox;
  std::optional<QRectF> m_attachments;
  std::optional<QRectF> m_lineup;
  QRectF m_textBox;
  std::unique_ptr<QTextDocument> m_text;
  std::vector<TextPart> m_parts;
  QRectF m_previewBox;
  QRectF m_previewImage;
  QRectF m_editedBox;
  std::vector<Chip> m_chips;
  QRectF m_seenBox;
  std::vector<ChatReader> m_seen;
  bool m_showsAvatar = false;
  std::optional<teams::JerseyDesign> m_jersey;
  std::optional<teams::JerseySilhouette> m_silhouette;
  std::optional<int> m_jerseyNumber;
  bool m_mentionsOpen = false;
};

}  // namespace qv::chat

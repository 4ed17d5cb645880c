#pragma once

#include <QList>
#include <QWidget>

#include "features/chat/models/message.h"

namespace qv::chat {

class AttachmentTile;

// A message's attachments, one tile each in their order, wrapping 8 apart;
// the lines end at the right for the user's own messages. No attachments:
// an empty widget that takes no space.
class MessageAttachmentsStrip : public QWidget {
  Q_OBJECT

 public:
  MessageAttachmentsStrip(const QList<MessageAttachment>& attachments, bool mine, QWidget* parent = nullptr);

  QList<AttachmentTile*> tiles() const { return m_tiles; }
  // The message's attachments as stored now: each tile of the same
  // attachment follows it in place; a different set lays the tiles out anew.
  void setAttachments(const QList<MessageAttachment>& attachments);

 private:
  void addTiles(const QList<MessageAttachment>& attachments);

  QList<AttachmentTile*> m_tiles;
};

}  // namespace qv::chat

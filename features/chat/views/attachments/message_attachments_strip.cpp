#include "features/chat/views/attachments/message_attachments_strip.h"

#include "core/ui/layout/wrap_layout.h"
#include "features/chat/views/attachments/attachment_tile.h"

namespace qv::chat {

namespace {

constexpr int kTileGap = 8;

}  // namespace

MessageAttachmentsStrip::MessageAttachmentsStrip(const QList<MessageAttachment>& attachments, bool mine,
                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("message_attachments_strip"));
  if (attachments.isEmpty()) {
    setFixedSize(0, 0);
    return;
  }
  auto* layout = new core::ui::WrapLayout(kTileGap, kTileGap, this);
  if (mine) layout->setAlignment(Qt::AlignRight);
  for (const MessageAttachment& attachment : attachments) {
    auto* tile = new AttachmentTile(attachment, this);
    layout->addWidget(tile);
    m_tiles.push_back(tile);
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

}  // namespace qv::chat

/*
 * Shows attachments as tiles in a wrapping layout, keeping m_tiles in the order of the list. The
 * constructor and setAttachments both build through addTiles, which needs the layout in place.
 * setAttachments updates the tiles where they stand when ids, types and order match, and rebuilds
 * them otherwise.
 */
#include "features/chat/views/attachments/message_attachments_strip.h"

#include <algorithm>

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
  auto* layout = new core::ui::WrapLayout(kTileGap, kTileGap, this);
  if (mine) layout->setAlignment(Qt::AlignRight);
  // The wrapped height depends on the width, so a parent layout has to ask for it at the width it
  // gives.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  addTiles(attachments);
}

void MessageAttachmentsStrip::setAttachments(const QList<MessageAttachment>& attachments) {
  // Sizes are compared first: std::equal walks m_tiles for as many steps as attachments has and
  // would run past a shorter list.
  const bool sameSet = attachments.size() == m_tiles.size() &&
                       std::equal(attachments.begin(), attachments.end(), m_tiles.begin(),
                                  [](const MessageAttachment& a, const AttachmentTile* tile) {
                                    return a.id == tile->attachment().id && a.type == tile->attachment().type;
                                  });
  if (sameSet) {
    for (qsizetype i = 0; i < attachments.size(); ++i) m_tiles[i]->setAttachment(attachments[i]);
    return;
  }
  for (AttachmentTile* tile : m_tiles) {
    // deleteLater waits for the event loop, so the old tile leaves the layout and hides now.
    layout()->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
  }
  m_tiles.clear();
  addTiles(attachments);
}

void MessageAttachmentsStrip::addTiles(const QList<MessageAttachment>& attachments) {
  if (attachments.isEmpty()) {
    setFixedSize(0, 0);
    return;
  }
  // Lifts the zero size an earlier empty list fixed.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  for (const MessageAttachment& attachment : attachments) {
    auto* tile = new AttachmentTile(attachment, this);
    layout()->addWidget(tile);
    tile->show();
    m_tiles.push_back(tile);
  }
}

}  // namespace qv::chat

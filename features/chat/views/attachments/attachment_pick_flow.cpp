/*
 * Asks for an attachment's source and hands the choice to the thread's controller, which was
 * fetched before the wait.
 */
#include "features/chat/views/attachments/attachment_pick_flow.h"

#include "features/chat/state/chat_attachment_controller.h"
#include "features/chat/views/attachments/attachment_source_sheet.h"

namespace qv::chat {

platform::async::Task<> pickAndSendAttachment(platform::state::FlowAnchor anchor, MessageThread thread,
                                              QString senderName) {
  auto controller = anchor.container().read(chatAttachmentProvider(thread).notifier());
  // The controller's provider stays listened to through the anchor while the sheet is open.
  anchor.keepListened(chatAttachmentProvider(thread));
  platform::async::Task<std::optional<AttachmentChoice>> asking = showAttachmentSourceSheet(anchor.owner());
  const std::optional<AttachmentChoice> choice = co_await asking;
  // The screen may have gone during the wait, so the anchor is checked again.
  if (!choice || !anchor) co_return;
  platform::async::Task<> sending = controller->pickAndSend(*choice, std::move(senderName));
  co_await sending;
}

}  // namespace qv::chat

/*
 * Asks the user for what a message or group action still needs, then calls the controller that
 * writes it. Each flow fetches its controller before it opens a sheet, waits for the answer, and
 * ends without a write when the user backs out. The success flag of a write is not looked at here,
 * because the outcome travels through the controller's state. Links are opened at the end, with no
 * sheet or controller.
 */
#include "features/chat/views/actions/message_action_flows.h"

#include <QWidget>

#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/models/chat_links.h"
#include "features/chat/state/conversation_providers.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/views/actions/emoji_picker_sheet.h"
#include "features/teams/views/members/report_confirmation.h"
#include "platform/device/url_launcher.h"
#include "platform/state/consumer_widget.h"

namespace qv::chat {

namespace async = platform::async;
namespace ui = core::ui;
using platform::state::FlowAnchor;

namespace {

// The thread's controller, kept listened while the flow runs so its
// outcome reaches the thread view rebuilt meanwhile.
std::shared_ptr<MessageActions> actionsFor(FlowAnchor& anchor, const MessageThread& thread) {
  // Listening starts before the read, so the controller handed back is already being listened to
  // when the flow begins to wait for the user.
  anchor.keepListened(messageActionsProvider(thread));
  return anchor.container().read(messageActionsProvider(thread).notifier());
}

}  // namespace

async::Task<> MessageActionFlows::edit(FlowAnchor anchor, MessageThread thread, Message message) {
  // Without an id there is no document to change, so the flow ends before it shows a prompt.
  if (!message.id) co_return;
  std::shared_ptr<MessageActions> actions = actionsFor(anchor, thread);
  ui::TextPromptOptions options{.fieldLabel = QStringLiteral("Message"),
                                .title = QStringLiteral("Edit message"),
                                .maxLines = 6,
                                .initialText = message.text,
                                .maxLength = int(kMaxMessageTextLength),
                                .capitalization = ui::PavCapitalization::sentences};
  async::Task<std::optional<QString>> asking = ui::showTextPromptSheet(anchor.owner(), std::move(options));
  const std::optional<QString> text = co_await std::move(asking);
  // None means the prompt was dismissed. An empty text is dropped as well, so an edit cannot blank
  // a message.
  if (!text || text->isEmpty()) co_return;
  async::Task<bool> saving = actions->editMessage(*message.id, *text);
  co_await std::move(saving);
}

async::Task<> MessageActionFlows::remove(FlowAnchor anchor, MessageThread thread, Message message, bool mine) {
  if (!message.id) co_return;
  std::shared_ptr<MessageActions> actions = actionsFor(anchor, thread);
  // Only someone else's message asks first; the user's own is deleted straight away. The sheet
  // names the sender, so a manager sees whose message is about to go.
  if (!mine) {
    ui::ConfirmSheetOptions options{
        .title = QStringLiteral("Delete ") + message.senderName + QStringLiteral("'s message?"),
        .body =
            QStringLiteral("This removes it for everyone and can't be undone. You're deleting it as a team manager."),
        .confirmLabel = QStringLiteral("Delete"),
        .tier = ui::PavConfirmTier::destructive};
    async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed) co_return;
  }
  async::Task<bool> deleting = actions->deleteMessage(*message.id);
  co_await std::move(deleting);
}

async::Task<> MessageActionFlows::report(FlowAnchor anchor, MessageThread thread, Message message) {
  if (!message.id) co_return;
  std::shared_ptr<MessageActions> actions = actionsFor(anchor, thread);
  // Nothing is sent yet: confirmReport gets the call as a closure to make after asking. It holds
  // the controller and a copy of the id, so it needs neither this frame nor the message.
  std::function<async::Task<bool>()> submit = [actions, id = *message.id] { return actions->reportMessage(id); };
  async::Task<bool> reporting = teams::confirmReport(
      anchor, QStringLiteral("Report this message?"),
      message.senderName + QStringLiteral("'s message will be sent for review."), std::move(submit));
  co_await std::move(reporting);
}

async::Task<> MessageActionFlows::moreEmoji(FlowAnchor anchor, MessageThread thread, Message message) {
  // There is no id check here as in the other flows; toggleReaction makes it, after the picker has
  // closed.
  std::shared_ptr<MessageActions> actions = actionsFor(anchor, thread);
  async::Task<std::optional<QString>> picking = pickReactionEmoji(anchor.owner());
  const std::optional<QString> emoji = co_await std::move(picking);
  if (!emoji) co_return;
  // Passes the message as it was when the flow began, and that copy decides between adding and
  // removing. Picking an emoji the user already has on it takes the reaction away.
  async::Task<> reacting = actions->toggleReaction(message, *emoji);
  co_await std::move(reacting);
}

async::Task<> promptRenameGroup(FlowAnchor anchor, QString conversationId, QString currentName) {
  // The same two steps as actionsFor, but there is a single conversation controller, so the
  // conversation id goes to rename and not to the provider.
  anchor.keepListened(conversationActionsProvider);
  std::shared_ptr<ConversationActions> actions = anchor.container().read(conversationActionsProvider.notifier());
  ui::TextPromptOptions options{.fieldLabel = QStringLiteral("Group name"),
                                .title = QStringLiteral("Rename group"),
                                .initialText = currentName,
                                .maxLength = int(kMaxGroupNameLength),
                                .capitalization = ui::PavCapitalization::words};
  async::Task<std::optional<QString>> asking = ui::showTextPromptSheet(anchor.owner(), std::move(options));
  const std::optional<QString> name = co_await std::move(asking);
  // Renaming to the present name would be a write without effect. The comparison is exact, so
  // going from "Reds" to "reds" counts as a change.
  if (!name || name->isEmpty() || *name == currentName) co_return;
  async::Task<bool> renaming = actions->rename(conversationId, *name);
  co_await std::move(renaming);
}

void openMessageLink(QWidget* context, const QString& address) {
  // openableLink decides which addresses may open; for the others the tap does nothing and shows
  // no message.
  const std::optional<QUrl> url = openableLink(address);
  if (!url) return;
  platform::state::containerOf(context).read(accounts::urlLauncherProvider)->openUrl(*url);
}

}  // namespace qv::chat

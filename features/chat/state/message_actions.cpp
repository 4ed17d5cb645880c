/*
 * Turns what a user does in one thread into writes to the database. Each method but markRead takes
 * the same path: it reads what it needs through ref() before it first waits, packs copies into a
 * closure that starts one of the coroutines at the top, and lets runAction run that and report
 * success. Sends, pins and reports go through a repository, while edits, deletions and reactions
 * write to the message's document directly. markRead goes without runAction and handles its own
 * failure.
 */
#include "features/chat/state/message_actions.h"

#include <functional>

#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/state/chat_repository_providers.h"
#include "features/teams/models/team_paths.h"
#include "features/teams/state/team_repository_providers.h"
#include "platform/docdb/database.h"

namespace qv::chat {

namespace async = platform::async;
namespace docdb = platform::docdb;

namespace {

// Takes the updates by value, so the coroutine's own frame holds them while the write runs, after
// the closure that built them has returned.
async::Task<> updateMessage(docdb::DocumentReference message, docdb::FieldUpdates updates) {
  co_await message.update(std::move(updates));
}

async::Task<> deleteDocument(docdb::DocumentReference message) { co_await message.deleteDocument(); }

// A text the rules would refuse for its length is refused here, saying why.
void checkLength(const QString& text) {
  // Both callers are coroutines run as actions, so the refusal ends as the action's error, just as
  // a failed write does, and does not escape from send or editMessage.
  if (!messageTextFits(text)) throw ChatRefusal(messageTooLongText());
}

async::Task<> addInto(MessageRepository messages, MessageThread thread, Message message) {
  // Comes before addMessage, so a text that is too long never reaches the repository.
  checkLength(message.text);
  async::Task<QString> adding = messages.addMessage(thread, message);
  // The new message's id is dropped, as an action has no result to carry it.
  co_await adding;
}

async::Task<> editInto(docdb::DocumentReference message, QString text, core::DateTime now) {
  checkLength(text);
  // Names just the two fields an edit changes; both go out in one update, so the new text is not
  // stored without its time.
  docdb::FieldUpdates edit{
      {QStringLiteral("text"), text},
      {QStringLiteral("editedAt"), docdb::Value(docdb::Timestamp::fromMicroseconds(now.microsecondsSinceEpoch()))}};
  co_await message.update(std::move(edit));
}

async::Task<> pin(MessageRepository messages, MessageThread thread, QString messageId, bool pinned) {
  async::Task<> pinning = messages.setPinned(thread, messageId, pinned);
  co_await pinning;
}

async::Task<> report(MessageReports reports, MessageThread thread, QString messageId) {
  async::Task<> reporting = reports.reportMessage(thread, messageId);
  co_await reporting;
}

}  // namespace

async::Task<> MessageActions::markRead() {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  // Nobody is signed in, so there are no read marks to set; this is not logged as a failure.
  if (!uid) co_return;
  // Fetched before the first wait, so the handler below can log without going back to ref().
  core::AppLogger& logger = core::readInAppLogger(ref());
  // A copy in the coroutine's frame, used on both sides of the wait and again in the log line.
  const MessageThread thread = m_thread;
  const auto keep = keepSelf();
  // Covers fetching the repository as well as the write. Whatever is thrown in here ends in the
  // log, so a caller awaiting this task does not see it.
  try {
    // The presence of a team id decides where the mark lives: with one it belongs to the team's
    // chat area, without one to the conversation whose id is the thread's.
    if (const std::optional<QString> teamId = thread.teamId()) {
      const teams::TeamRepository teams = ref().read(teams::teamRepositoryProvider);
      async::Task<> marking = teams.markAreaRead(*teamId, *uid, QString::fromLatin1(teams::kChatArea));
      co_await marking;
    } else {
      const ConversationRepository conversations = ref().read(conversationRepositoryProvider);
      async::Task<> marking = conversations.markRead(thread.id, *uid);
      co_await marking;
    }
  } catch (...) {
    logger.logWarning(QStringLiteral("Could not mark ") + thread.toString() + QStringLiteral(" read"),
                      std::current_exception());
  }
}

async::Task<bool> MessageActions::send(Message message) {
  const MessageRepository messages = ref().read(messageRepositoryProvider);
  const auto keep = keepSelf();
  // Copies m_thread by an init capture in place of capturing this, so the closure does not depend
  // on the controller.
  std::function<async::Task<>()> action = [messages, thread = m_thread, message] {
    return addInto(messages, thread, message);
  };
  async::Task<bool> running = platform::state::runAction(*this, std::move(action));
  co_return co_await running;
}

async::Task<bool> MessageActions::editMessage(QString messageId, QString text) {
  const docdb::DocumentReference message =
      ref().read(messageRepositoryProvider).threadMessages(m_thread).doc(messageId).raw();
  // The device's time, as the message's own createdAt is.
  const core::DateTime now = accounts::nowOn(*ref().read(accounts::clockProvider));
  const auto keep = keepSelf();
  // The time was taken when the edit was asked for, so a slow write does not shift editedAt.
  std::function<async::Task<>()> action = [message, text, now] { return editInto(message, text, now); };
  async::Task<bool> running = platform::state::runAction(*this, std::move(action));
  co_return co_await running;
}

async::Task<bool> MessageActions::deleteMessage(QString messageId) {
  const docdb::DocumentReference message =
      ref().read(messageRepositoryProvider).threadMessages(m_thread).doc(messageId).raw();
  const auto keep = keepSelf();
  std::function<async::Task<>()> action = [message] { return deleteDocument(message); };
  async::Task<bool> running = platform::state::runAction(*this, std::move(action));
  co_return co_await running;
}

async::Task<bool> MessageActions::setPinned(QString messageId, bool pinned) {
  const MessageRepository messages = ref().read(messageRepositoryProvider);
  const auto keep = keepSelf();
  // Carries the wanted state and not a flip, so asking twice for the same state has the same
  // result as asking once.
  std::function<async::Task<>()> action = [messages, thread = m_thread, messageId, pinned] {
    return pin(messages, thread, messageId, pinned);
  };
  async::Task<bool> running = platform::state::runAction(*this, std::move(action));
  co_return co_await running;
}

async::Task<> MessageActions::toggleReaction(Message message, QString emoji) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  if (!uid || !message.id) co_return;
  const auto listed = message.reactions.find(emoji);
  // The end check must come first, since an emoji nobody has used has no entry to look into. With
  // a thumbs up listed for u1 and u2, a tap by u1 is a removal and a tap by u3 is an addition.
  const bool removal = listed != message.reactions.end() && listed->second.contains(*uid);
  const docdb::DocumentReference stored =
      ref().read(messageRepositoryProvider).threadMessages(m_thread).doc(*message.id).raw();
  const auto keep = keepSelf();
  std::function<async::Task<>()> action = [stored, emoji, uid = *uid, removal] {
    // The emoji is one segment of the path, whatever characters it holds.
    const docdb::Array mine{uid};
    // arrayRemove and arrayUnion change this one uid in the stored list and do not replace the
    // list, so reactions that others add or withdraw meanwhile are kept.
    docdb::FieldUpdates reaction{
        {docdb::FieldPath{QStringLiteral("reactions"), emoji},
         removal ? docdb::FieldValue::arrayRemove(mine) : docdb::FieldValue::arrayUnion(mine)}};
    return updateMessage(stored, std::move(reaction));
  };
  async::Task<bool> running = platform::state::runAction(*this, std::move(action));
  // The result is dropped because the method returns none; a failure shows in the controller's
  // state.
  co_await running;
}

async::Task<bool> MessageActions::reportMessage(QString messageId) {
  const MessageReports reports = ref().read(messageReportsProvider);
  const auto keep = keepSelf();
  std::function<async::Task<>()> action = [reports, thread = m_thread, messageId] {
    return report(reports, thread, messageId);
  };
  async::Task<bool> running = platform::state::runAction(*this, std::move(action));
  co_return co_await running;
}

const platform::state::NotifierProvider<MessageActions>::Family<MessageThread> messageActionsProvider(
    "messageActionsProvider");

}  // namespace qv::chat

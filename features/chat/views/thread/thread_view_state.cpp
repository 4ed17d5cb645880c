/*
 * Keeps the short-lived state of one open thread and ties it to that thread's providers. The
 * constructor subscribes to the message actions, attachment and search controllers, and their
 * errors all pass through one function that shows a failure when it first appears. User actions
 * either change a field and emit a signal, or start a controller task without waiting for it, so
 * an error the controller puts in its state returns through the subscriptions. A timer that starts
 * itself again drives the regular tick.
 */
#include "features/chat/views/thread/thread_view_state.h"

#include <QTimer>
#include <QWidget>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/models/attachment_files.h"
#include "features/chat/models/typing_filter.h"
#include "features/chat/state/chat_attachment_controller.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/state/message_search.h"
#include "platform/state/consumer_widget.h"

namespace qv::chat {

namespace state = platform::state;

ThreadViewState::ThreadViewState(QWidget* screen, MessageThread thread)
    : QObject(screen),
      m_screen(screen),
      m_container(state::containerOf(screen)),
      m_thread(std::move(thread)),
      m_clock(*m_container.read(accounts::clockProvider)) {
  using Actions = state::AsyncValue<state::Empty>;
  // The three subscriptions have different value types, so they are kept as shared_ptr<void>,
  // which still destroys each with its real type. Their callbacks capture this, so they are
  // members and go when the state goes.
  m_listened.push_back(std::make_shared<state::ProviderSubscription<Actions>>(
      m_container.listen(messageActionsProvider(m_thread),
                         [this](const Actions* previous, const Actions& next) { reactToFailure(previous, next); })));
  m_listened.push_back(std::make_shared<state::ProviderSubscription<Actions>>(
      m_container.listen(chatAttachmentProvider(m_thread),
                         [this](const Actions* previous, const Actions& next) { reactToFailure(previous, next); })));
  using Search = MessageSearchController::Value;
  m_listened.push_back(std::make_shared<state::ProviderSubscription<Search>>(
      m_container.listen(messageSearchProvider(m_thread),
                         [this](const Search* previous, const Search& next) { reactToFailure(previous, next); })));
  startTick();
}

ThreadViewState::~ThreadViewState() = default;

template <class Value>
void ThreadViewState::reactToFailure(const Value* previous, const Value& next) {
  const state::AsyncError* error = next.error();
  // Shows only the step into a failure. A settled error followed by another error stays silent,
  // while error, loading, error shows twice, because the value before the second one is loading. A
  // first value that is already an error has no previous one and is shown.
  if (!error || next.isLoading() || (previous && previous->hasError() && !previous->isLoading())) return;
  // The QPointer reads null once the widget is destroyed, and then there is nowhere to show a
  // message.
  if (!m_screen) return;
  try {
    // Rethrowing is how a stored exception is sorted by type. The two known types return from
    // their handlers; the empty catch-all lets the rest reach the general report below, which
    // takes the stored exception itself.
    std::rethrow_exception(error->exception);
  } catch (const ChatRefusal& refused) {
    // A limit's own sentence, not the generic message.
    const core::SnackbarMessage shown{.text = refused.text(), .type = core::SnackBarType::error};
    core::showSnackbar(m_container, m_screen, shown);
    return;
  } catch (const AttachmentReadError& failed) {
    core::reportError(m_container, m_screen, error->exception, error->stackTrace, failed.text());
    return;
  } catch (...) {
  }
  core::reportError(m_container, m_screen, error->exception, error->stackTrace);
}

void ThreadViewState::startTick() {
  // Each timer fires once, so the callback has to start the next one. The new handle replaces the
  // old one in m_tick.
  m_tick = m_clock.startTimer(kTypingTick, [this] {
    emit ticked();
    startTick();
  });
}

void ThreadViewState::setUid(const std::optional<QString>& uid) {
  const bool changedToSomeone = uid && uid != m_markedFor;
  // Stored even when empty, so signing out forgets the user: ada, nobody, ada marks the thread
  // twice, while ada, ada marks it once.
  m_markedFor = uid;
  if (!changedToSomeone) return;
  // After the frame, and not awaited: a failure is only logged.
  QTimer::singleShot(0, this, [this] {
    // The timer's context is this object, so Qt drops the call if the state is deleted first.
    std::shared_ptr<MessageActions> actions = m_container.read(messageActionsProvider(m_thread).notifier());
    platform::async::spawn(actions->markRead(), QStringLiteral("mark thread read"));
  });
}

void ThreadViewState::toggleSearch() {
  m_searchOpen = !m_searchOpen;
  if (!m_searchOpen) {
    // The text is cleared here without the field knowing, so searchTextReset has to follow for the
    // two to agree.
    m_searchText.clear();
    m_container.read(messageSearchProvider(m_thread).notifier())->clear();
    emit searchTextReset();
  }
  emit changed();
}

void ThreadViewState::submitSearch() {
  std::shared_ptr<MessageSearchController> search = m_container.read(messageSearchProvider(m_thread).notifier());
  // Results and errors arrive through messageSearchProvider, not through this call.
  platform::async::spawn(search->search(m_searchText), QStringLiteral("search thread"));
}

void ThreadViewState::openSearchResult(const Message& message) {
  if (!message.id) return;
  // This flips the flag, so it relies on the search being open when a result is picked.
  toggleSearch();
  viewMessage(*message.id);
}

void ThreadViewState::viewMessage(const QString& messageId) {
  m_viewingMessageId = messageId;
  emit changed();
}

void ThreadViewState::clearViewing() {
  m_viewingMessageId.reset();
  emit changed();
}

void ThreadViewState::setReplyTo(const Message& message) {
  m_replyTo = message;
  // Listeners hear of the new target before the focus request, so the composer can already show
  // the reply when it takes focus.
  emit changed();
  emit composerFocusRequested();
}

void ThreadViewState::clearReplyTo() {
  if (!m_replyTo) return;
  m_replyTo.reset();
  emit changed();
}

void ThreadViewState::unpinMessage(const Message& message) {
  if (!message.id) return;
  std::shared_ptr<MessageActions> actions = m_container.read(messageActionsProvider(m_thread).notifier());
  platform::async::spawn(
      [](std::shared_ptr<MessageActions> controller, QString id) -> platform::async::Task<> {
        platform::async::Task<bool> unpinning = controller->setPinned(id, false);
        co_await unpinning;
      }(actions, *message.id),
      QStringLiteral("unpin message"));
}

std::vector<TypingStatus> ThreadViewState::activeTypists(const std::vector<TypingStatus>& statuses,
                                                         const std::optional<QString>& uid) const {
  // Reads the same clock that drives the tick, so a test that advances it ages the statuses too.
  return chat::activeTypists(statuses, uid, accounts::nowOn(m_clock));
}

}  // namespace qv::chat

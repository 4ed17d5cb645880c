/*
 * Runs the searches of one thread and lets only the newest set the state. Each search and each
 * clear raises m_searches; a search remembers its number and checks it again after the wait.
 */
#include "features/chat/state/message_search.h"

#include "features/chat/state/chat_repository_providers.h"

namespace qv::chat {

namespace async = platform::async;

async::Task<> MessageSearchController::search(QString query) {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) {
    clear();
    co_return;
  }
  const MessageRepository messages = ref().read(messageRepositoryProvider);
  const auto keep = keepSelf();
  // If "ab" gets 1 and "abc" gets 2, the answer to "ab" finds 2 in m_searches and is dropped, even
  // when it arrives last.
  const quint64 mine = ++m_searches;
  setState(Value::loading());
  async::Task<std::vector<Message>> searching = messages.searchMessages(m_thread, trimmed);
  // Turns a failure into a value, so the number check below also drops the error of an outdated
  // search.
  async::Task<platform::state::AsyncValue<std::vector<Message>>> guarded = platform::state::guard(std::move(searching));
  const platform::state::AsyncValue<std::vector<Message>> outcome = co_await guarded;
  if (mine != m_searches) co_return;
  if (const platform::state::AsyncError* error = outcome.error()) {
    setState(Value::error(error->exception, error->stackTrace));
  } else {
    setState(Value::data(*outcome.value()));
  }
}

void MessageSearchController::clear() {
  // Counting up here keeps a search still running from filling the state again after it was
  // cleared.
  ++m_searches;
  setState(Value::data(std::nullopt));
}

const platform::state::NotifierProvider<MessageSearchController>::Family<MessageThread> messageSearchProvider(
    "messageSearchProvider");

}  // namespace qv::chat

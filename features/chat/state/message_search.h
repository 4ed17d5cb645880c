#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::chat {

// The search of one thread: data with none before any search (and after
// clear), loading while one runs, then its results or its error.
class MessageSearchController
    : public platform::state::Notifier<platform::state::AsyncValue<std::optional<std::vector<Message>>>> {
 public:
  using Value = platform::state::AsyncValue<std::optional<std::vector<Message>>>;

  explicit MessageSearchController(MessageThread thread) : m_thread(std::move(thread)) {}

  Value build() override { return Value::data(std::nullopt); }
  // Searches for the trimmed query; a blank one clears and sends nothing.
  // A search started later wins over one still running.
  platform::async::Task<> search(QString query);
  void clear();

 private:
  MessageThread m_thread;
  quint64 m_searches = 0;
};

// Printed "messageSearchProvider(" + the thread's printed form + ")".
extern const platform::state::NotifierProvider<MessageSearchController>::Family<MessageThread> messageSearchProvider;

}  // namespace qv::chat

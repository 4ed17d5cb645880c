#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/time/date_time.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::polls {

// A polls controller: data holding the last call's result, loading while
// one runs, or its error. Nothing is updated ahead of the streams.
template <class T>
class PollController : public platform::state::Notifier<platform::state::AsyncValue<T>> {
 public:
  using Value = platform::state::AsyncValue<T>;

 protected:
  // Loading, then the body's value or its error; true unless it failed.
  platform::async::Task<bool> step(std::function<platform::async::Task<T>()> body) {
    const auto keep = this->keepSelf();
    this->setState(Value::loading());
    std::optional<platform::async::Task<T>> running;
    try {
      running.emplace(body());
    } catch (...) {
      this->setState(Value::error(std::current_exception()));
      co_return false;
    }
    Value outcome = co_await platform::state::guard(std::move(*running));
    const bool succeeded = !outcome.hasError();
    this->setState(std::move(outcome));
    co_return succeeded;
  }
};

// Writes a new poll as the signed-in member: open, a zero per option.
class CreatePoll : public PollController<bool> {
 public:
  Value build() override { return Value::data(false); }
  // The question and options arrive trimmed and filtered by the composer.
  // Without a signed-in member nothing happens.
  platform::async::Task<> createPoll(QString teamId, QString question, QList<QString> options, bool anonymous,
                                     bool allowMultiple, std::optional<core::DateTime> closesAt);
};

// Casts or changes the member's vote, and closes a poll.
class PollActions : public platform::state::ActionController {
 public:
  // Replaces the member's vote whole with the options in the order they
  // were picked, or with none takes it back; false without a signed-in
  // member or when the write failed.
  platform::async::Task<bool> castVote(QList<qint64> optionIndexes, QString pollId, QString teamId);
  // The screens decide who may; the backend refuses everyone else.
  platform::async::Task<> closePoll(QString pollId, QString teamId);
};

// Asks the backend to remind those who have not voted; the state keeps the
// last count until the next reminder.
class PollReminder : public PollController<std::optional<int>> {
 public:
  Value build() override { return Value::data(std::nullopt); }
  platform::async::Task<> remind(QString pollId, QString teamId);
};

extern const platform::state::NotifierProvider<CreatePoll> createPollProvider;
extern const platform::state::NotifierProvider<PollActions> pollActionsProvider;
extern const platform::state::NotifierProvider<PollReminder> pollReminderProvider;

// "Reminded 1 player.", "Reminded 5 players.", or for 0 "Everyone has
// already voted.".
QString pollReminderMessage(int remindedCount);

}  // namespace qv::polls

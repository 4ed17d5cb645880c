#pragma once

#include "platform/state/async_value.h"
#include "platform/state/container.h"

class QWidget;

namespace qv::schedule {

using AnswerFailures = platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>;

// Each new failure of an RSVP answer goes to the error path (its mapped
// message) while `screen` shows, so the page on top reports it and the
// pages below it do not. Listens while the returned subscription lives.
AnswerFailures reportAnswerFailures(QWidget* screen);

}  // namespace qv::schedule

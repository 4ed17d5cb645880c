/*
 * Subscribes to the RSVP provider for one screen and passes a fresh failure to the error path,
 * with its exception and stack trace.
 */
#include "features/schedule/views/common/answer_failures.h"

#include <QPointer>
#include <QWidget>

#include "core/errors/error_path.h"
#include "features/schedule/state/rsvp_controller.h"
#include "platform/state/consumer_widget.h"

namespace qv::schedule {

AnswerFailures reportAnswerFailures(QWidget* screen) {
  using State = platform::state::AsyncValue<platform::state::Empty>;
  platform::state::Container& container = platform::state::containerOf(screen);
  return container.listen(rsvpProvider,
                          [context = QPointer<QWidget>(screen), &container](const State* previous, const State& next) {
                            const platform::state::AsyncError* error = next.error();
                            // The screen is held through a QPointer, so a destroyed one reads as
                            // null here.
                            if (!error || next.isLoading() || !context || !context->isVisible()) return;
                            // An error right after a settled error is not repeated; one that
                            // follows loading is reported.
                            if (previous && previous->hasError() && !previous->isLoading()) return;
                            core::reportError(container, context, error->exception, error->stackTrace);
                          });
}

}  // namespace qv::schedule

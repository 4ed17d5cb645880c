/*
 * Asks for a due day in a date dialog, within limits counted in calendar days from now, and
 * returns the end of that day.
 */
#include "features/dues/views/editors/due_date_picker.h"

#include <QDateTime>

#include "core/ui/fields/date_time_dialogs.h"
#include "features/dues/models/request_form.h"

namespace qv::dues {

platform::async::Task<std::optional<core::DateTime>> pickDueDate(QWidget* context, core::DateTime initial,
                                                                 core::DateTime now) {
  const QDate today = now.localDate();
  platform::async::Task<std::optional<QDate>> picking =
      core::ui::pickDate(context, QStringLiteral("Due date"), initial.localDate(), today.addDays(-kDueDateDaysBack),
                         today.addDays(kDueDateDaysAhead));
  const std::optional<QDate> picked = co_await std::move(picking);
  if (!picked) co_return std::nullopt;
  // Noon just names the day: it lies well away from midnight, where a clock change could shift the
  // date.
  co_return endOfDay(core::DateTime::fromQDateTime(QDateTime(*picked, QTime(12, 0))));
}

}  // namespace qv::dues

#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

#include "platform/async/task.h"

class QWidget;

namespace qv::core::ui {

// The toolkit's date picker: a calendar of the days from `first` to `last`
// (calendar days only), opened on `initial` (kept inside the range). The
// picked day; none when dismissed or when `owner` went meanwhile. A double
// click or Enter on a day picks it.
platform::async::Task<std::optional<QDate>> pickDate(QWidget* owner, const QString& title, QDate initial, QDate first,
                                                     QDate last);

// The time picker: a clock face (TimeDial) with the time as text above it,
// opened on `initial` (its seconds dropped); typed text is read as 12- or
// 24-hour time. The picked time with zero seconds; none when dismissed or
// when `owner` went meanwhile.
platform::async::Task<std::optional<QTime>> pickTime(QWidget* owner, const QString& title, QTime initial);

}  // namespace qv::core::ui

/*
 * Turns what a person types as a birth year into a number, a date or a sentence of refusal. The
 * formatter filters edits while they are typed, and birthYearRefusal judges the finished text by
 * parsing it, checking the range, then, if asked, checking the age on the date from birthDateOf.
 * Callers pass in the current year or day, which localToday can supply.
 */
#include "features/accounts/views/register/birth_year_field.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/time/date_time.h"
#include "core/ui/fields/pav_text_field.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/age_check.h"
#include "platform/state/consumer_widget.h"

namespace qv::accounts {

core::ui::EditValue DigitsOnlyFormatter::format(const core::ui::EditValue& before,
                                                const core::ui::EditValue& proposed) const {
  // An empty text passes, since all_of holds over nothing, so the field can still be cleared. The
  // range test admits ASCII digits alone, where QChar::isDigit would let other scripts' digits
  // through.
  const bool digits = std::all_of(proposed.text.begin(), proposed.text.end(),
                                  [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
  return digits ? proposed : before;
}

core::ui::PavTextField* birthYearField(BirthYearFieldOptions options) {
  return new core::ui::PavTextField(QStringLiteral("Birth year"),
                                    {.key = options.key,
                                     .hint = QString::number(options.currentYear - 30),
                                     .note = options.note,
                                     .keyboardType = core::ui::PavKeyboardType::number,
                                     .inputAction = core::ui::PavInputAction::done,
                                     .onSubmitted = std::move(options.onSubmitted),
                                     .extraFormatters = {std::make_shared<DigitsOnlyFormatter>()},
                                     .maxLength = 4});
}

std::optional<int> birthYearOf(const QString& text) {
  bool ok = false;
  const int year = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return year;
}

QDate birthDateOf(int year) { return QDate(year, 6, 15); }

bool isBirthYearInRange(std::optional<int> year, int currentYear) {
  // With 2026 as the current year, 1906 fails (2026 - 120 is not below itself), while 1907 and
  // 2026 pass. No year at all gives false.
  return year && *year > currentYear - 120 && *year <= currentYear;
}

std::optional<QString> birthYearRefusal(const QString& text, const QDate& today, bool ofAge) {
  const std::optional<int> year = birthYearOf(text);
  if (!year) return QStringLiteral("Add the year you were born.");
  // This runs before the age check so that 1890 or a year to come gets the range sentence. The
  // lower bound shown is 119 back because the check leaves out the year exactly 120 back.
  if (!isBirthYearInRange(year, today.year()))
    return QStringLiteral("Enter a birth year from %1 to %2.").arg(today.year() - 119).arg(today.year());
  if (ofAge && !isOldEnough(birthDateOf(*year), today))
    return QStringLiteral("You must be 13 or older to use Quorvale.");
  return std::nullopt;
}

// The clock's time since the epoch is cut to microseconds and read as a local calendar day. A
// logic_error on the way falls back to the system date, so a widget can call this from its
// constructor.
QDate localToday(const QWidget* widget) {
  try {
    const platform::async::Clock& clock = *platform::state::containerOf(widget).read(clockProvider);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
    return core::DateTime::fromMicrosecondsSinceEpoch(micros.count()).localDate();
  } catch (const std::logic_error&) {
    // Not under a container yet.
    return QDate::currentDate();
  }
}

}  // namespace qv::accounts

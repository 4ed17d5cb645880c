#include "features/accounts/views/register/birth_year_field.h"

#include <algorithm>

#include "core/ui/fields/pav_text_field.h"

namespace qv::accounts {

core::ui::EditValue DigitsOnlyFormatter::format(const core::ui::EditValue& before,
                                                const core::ui::EditValue& proposed) const {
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

}  // namespace qv::accounts

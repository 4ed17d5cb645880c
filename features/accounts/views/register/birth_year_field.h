#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/ui/fields/input_formatters.h"

namespace qv::core::ui {
class PavTextField;
}

namespace qv::accounts {

// Keeps an edit only when the text stays all digits.
class DigitsOnlyFormatter : public core::ui::InputFormatter {
 public:
  core::ui::EditValue format(const core::ui::EditValue& before, const core::ui::EditValue& proposed) const override;
};

struct BirthYearFieldOptions {
  QString key;
  QString note;
  int currentYear = 0;  // the hint is this year minus 30
  std::function<void(const QString&)> onSubmitted;
};

// "Birth year": a number keyboard, digits only, at most 4 of them.
core::ui::PavTextField* birthYearField(BirthYearFieldOptions options);

// The text as a whole number, none when it is not one.
std::optional<int> birthYearOf(const QString& text);
// Both sign-in pages count a birth year as 15 June of that year.
QDate birthDateOf(int year);

}  // namespace qv::accounts

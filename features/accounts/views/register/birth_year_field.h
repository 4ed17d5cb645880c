#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/ui/fields/input_formatters.h"

class QWidget;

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

// A birth year the pages take: after this year minus 120, up to this year.
bool isBirthYearInRange(std::optional<int> year, int currentYear);

// Why the birth-year text is refused, or none: "Add the year you were
// born.", a year out of range ("Enter a birth year from 1907 to 2026."),
// and with `ofAge` one that makes the person younger than 13 ("You must be
// 13 or older to use Quorvale.").
std::optional<QString> birthYearRefusal(const QString& text, const QDate& today, bool ofAge);

// Today on the app's clock where the widget is under a container, else on
// the machine's calendar.
QDate localToday(const QWidget* widget);

}  // namespace qv::accounts

#pragma once

#include <QDate>

namespace qv::accounts {

// Whole years from the birth date to `today`: one less until the birthday
// comes round in today's year.
int ageInYears(const QDate& birthDate, const QDate& today);

// 13 or older.
bool isOldEnough(const QDate& birthDate, const QDate& today);

}  // namespace qv::accounts

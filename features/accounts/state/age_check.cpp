/*
 * Works out ages from calendar fields, with today passed in by the caller.
 */
#include "features/accounts/state/age_check.h"

namespace qv::accounts {

int ageInYears(const QDate& birthDate, const QDate& today) {
  // Born 15 June 2010: on 14 June 2023 this is false, giving 2023 - 2010 - 1 = 12; a day later it
  // gives 13.
  const bool hadBirthday =
      birthDate.month() < today.month() || (birthDate.month() == today.month() && today.day() >= birthDate.day());
  return today.year() - birthDate.year() - (hadBirthday ? 0 : 1);
}

bool isOldEnough(const QDate& birthDate, const QDate& today) { return ageInYears(birthDate, today) > 12; }

}  // namespace qv::accounts

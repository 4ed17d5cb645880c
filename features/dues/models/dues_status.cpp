/*
 * Gives each dues status its fixed upper-case label. A value outside the enumerators gets a null
 * string.
 */
#include "features/dues/models/dues_status.h"

namespace qv::dues {

QString duesStatusLabel(DuesStatus status) {
  switch (status) {
    case DuesStatus::paid: return QStringLiteral("PAID");
    case DuesStatus::due: return QStringLiteral("DUE");
    case DuesStatus::late: return QStringLiteral("LATE");
    case DuesStatus::notSent: return QStringLiteral("NOT SENT");
  }
  return {};
}

}  // namespace qv::dues

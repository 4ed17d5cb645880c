#include "features/dues/models/dues_enums.h"

namespace qv::dues {

QString categoryLabel(PaymentRequestCategory category) {
  switch (category) {
    case PaymentRequestCategory::league: return QStringLiteral("League dues");
    case PaymentRequestCategory::team: return QStringLiteral("Team item");
  }
  return {};
}

}  // namespace qv::dues

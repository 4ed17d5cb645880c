/*
 * Maps request categories and payment methods to fixed English labels. The switches have no
 * default, so a compiler that warns about unhandled enumerators can point at one added later.
 */
#include "features/dues/models/dues_enums.h"

namespace qv::dues {

QString categoryLabel(PaymentRequestCategory category) {
  switch (category) {
    case PaymentRequestCategory::league: return QStringLiteral("League dues");
    case PaymentRequestCategory::team: return QStringLiteral("Team item");
  }
  // Reached only by a value outside the enumerators, such as one made by a cast; the label is then
  // a null string.
  return {};
}

QString paymentMethodLabel(PaymentMethod method) {
  switch (method) {
    case PaymentMethod::venmo: return QStringLiteral("Venmo");
    case PaymentMethod::zelle: return QStringLiteral("Zelle");
    case PaymentMethod::cashApp: return QStringLiteral("Cash App");
    case PaymentMethod::paypal: return QStringLiteral("PayPal");
    case PaymentMethod::cash: return QStringLiteral("Cash");
    case PaymentMethod::card: return QStringLiteral("Card");
    case PaymentMethod::other: return QStringLiteral("Other");
  }
  return {};
}

}  // namespace qv::dues

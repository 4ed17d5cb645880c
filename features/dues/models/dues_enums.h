#pragma once

#include <QString>

#include "core/records/enum_names.h"

namespace qv::dues {

// Stored by name. The declared order of InstallmentCadence is the order the
// request form offers.
QV_ENUM(PaymentRequestCategory, league, team);
QV_ENUM(PaymentStatus, unpaid, paid);
QV_ENUM(PaymentMethod, venmo, zelle, cashApp, paypal, cash, card, other);
QV_ENUM(InstallmentCadence, weekly, biweekly, monthly);
// Never stored: what closing a request does, and the dues screen's tabs.
QV_ENUM(CloseChoice, stopCollecting, cancel);
QV_ENUM(PaymentsTab, balances, requests, history);

// "League dues", "Team item".
QString categoryLabel(PaymentRequestCategory category);
// "Venmo", "Zelle", "Cash App", "PayPal", "Cash", "Card", "Other".
QString paymentMethodLabel(PaymentMethod method);

}  // namespace qv::dues

#pragma once

#include <QString>

#include "core/records/enum_names.h"

namespace qv::dues {

// Where a member or a share of a payment request stands; never stored. The
// declared order is the ledger's order and the index of each status's
// theme colour.
QV_ENUM(DuesStatus, paid, due, late, notSent);

// "PAID", "DUE", "LATE", "NOT SENT".
QString duesStatusLabel(DuesStatus status);

}  // namespace qv::dues

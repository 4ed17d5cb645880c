/*
 * Maps each availability to its fixed display word.
 */
#include "features/schedule/state/availability_label.h"

namespace qv::schedule {

QString availabilityLabel(core::ui::Availability availability) {
  switch (availability) {
    case core::ui::Availability::inYes: return QStringLiteral("IN");
    case core::ui::Availability::maybe: return QStringLiteral("MAYBE");
    case core::ui::Availability::out: return QStringLiteral("OUT");
    case core::ui::Availability::noReply: return QStringLiteral("NO REPLY");
  }
  // Reached only by a value outside the enum; without a default case, compilers can warn when a
  // new value lacks a label.
  return {};
}

}  // namespace qv::schedule

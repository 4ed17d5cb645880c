#include "features/schedule/state/availability_of.h"

namespace qv::schedule {

Availability availabilityOf(std::optional<RsvpStatus> status) {
  if (!status) return Availability::noReply;
  switch (*status) {
    case RsvpStatus::going: return Availability::inYes;
    case RsvpStatus::maybe: return Availability::maybe;
    case RsvpStatus::notGoing: return Availability::out;
  }
  return Availability::noReply;
}

}  // namespace qv::schedule

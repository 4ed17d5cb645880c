/*
 * Translates RSVP answers into availability, with a lookup by uid that hands its result to the
 * same mapping.
 */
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

Availability availabilityIn(const teams::UidMap<Rsvp>& rsvpsByUid, const QString& uid) {
  // A null result means no answer, which is passed on as an empty optional and becomes noReply.
  const Rsvp* rsvp = rsvpsByUid.find(uid);
  return availabilityOf(rsvp ? std::optional<RsvpStatus>(rsvp->status) : std::nullopt);
}

}  // namespace qv::schedule

#pragma once

#include <QString>

#include "core/records/enum_names.h"

namespace qv::schedule {

// Stored by name in these declared orders.
QV_ENUM(EventType, practice, game, scrimmage, pickup);
QV_ENUM(HomeAway, home, away);
QV_ENUM(JerseyShade, light, dark);
// The look of the RSVP control: compact, or three labelled answers.
QV_ENUM(RsvpControlVariant, pillAndCircles, labelledTriple);

// "Practice", "Game", "Scrimmage", "Pickup".
QString eventTypeLabel(EventType type);
// "Home", "Away".
QString homeAwayLabel(HomeAway side);
// "Light jerseys", "Dark jerseys".
QString jerseyShadeLabel(JerseyShade shade);

}  // namespace qv::schedule

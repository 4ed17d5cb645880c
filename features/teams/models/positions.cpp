/*
 * Maps each sport to a fixed list of position names. The lists are built once at file scope and
 * handed out by reference, so callers share them and a reference stays valid while the program
 * runs. Sports with the same positions return the same list, so an edit for one changes the others
 * too. An empty list alone does not say that a sport has no positions; sportHasNoPositions makes
 * that distinction.
 */
#include "features/teams/models/positions.h"

namespace qv::teams {

namespace {

const QStringList kSoccer{"Goalkeeper", "Defender", "Midfielder", "Forward"};
const QStringList kBasketball{"Point Guard", "Shooting Guard", "Small Forward", "Power Forward", "Center"};
// Serves baseball, softball and kickball alike, so a change here reaches all three.
const QStringList kBaseball{"Pitcher",   "Catcher",    "First Base",   "Second Base", "Third Base",
                            "Shortstop", "Left Field", "Center Field", "Right Field"};
const QStringList kHockey{"Goalie", "Defense", "Left Wing", "Right Wing", "Center"};
const QStringList kFootball{"Quarterback",    "Running Back", "Wide Receiver", "Tight End", "Offensive Line",
                            "Defensive Line", "Linebacker",   "Cornerback",    "Safety",    "Kicker",
                            "Punter",         "Long Snapper", "Returner"};
const QStringList kVolleyball{"Outside Hitter", "Opposite Hitter", "Middle Blocker",
                              "Setter",         "Libero",          "Defensive Specialist"};
const QStringList kLacrosse{"Goalie", "Defense", "Midfield", "Attack"};
const QStringList kUltimate{"Handler", "Cutter", "Hybrid"};
const QStringList kCricket{"Opener", "Middle Order", "All-rounder", "Fast Bowler", "Spin Bowler", "Wicketkeeper"};
const QStringList kFlagFootball{"Quarterback", "Center", "Wide Receiver", "Running Back", "Rusher", "Cover", "Safety"};
const QStringList kRugby{"Prop",       "Hooker",   "Lock",   "Flanker", "Number 8",
                         "Scrum-half", "Fly-half", "Center", "Wing",    "Fullback"};
// A named empty list, because the function returns a reference and needs an object that outlives
// the call.
const QStringList kNone;

}  // namespace

const QStringList& positionsForSport(TeamSport sport) {
  // There is no default case, so a compiler that checks enum switches can point out a new sport
  // that has no list yet.
  switch (sport) {
    case TeamSport::soccer:
    case TeamSport::fieldHockey: return kSoccer;
    case TeamSport::basketball: return kBasketball;
    case TeamSport::baseball:
    case TeamSport::softball:
    case TeamSport::kickball: return kBaseball;
    case TeamSport::hockey: return kHockey;
    case TeamSport::football: return kFootball;
    case TeamSport::volleyball: return kVolleyball;
    case TeamSport::lacrosse: return kLacrosse;
    case TeamSport::ultimate: return kUltimate;
    case TeamSport::cricket: return kCricket;
    case TeamSport::flagFootball: return kFlagFootball;
    case TeamSport::rugby: return kRugby;
    case TeamSport::pickleball:
    case TeamSport::tennis:
    case TeamSport::other: return kNone;
  }
  // Reached only by a value outside the enumerators.
  return kNone;
}

// TeamSport::other is left out on purpose of the rule: its list is empty too, but its players may
// have a free-text position.
bool sportHasNoPositions(TeamSport sport) { return sport == TeamSport::pickleball || sport == TeamSport::tennis; }

}  // namespace qv::teams

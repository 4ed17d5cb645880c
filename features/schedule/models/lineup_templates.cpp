/*
 * Builds the lineup template of each sport and hands it out by reference. Small helpers turn
 * literals into slots, units, groups and styles; one builder per layout combines them, and
 * lineupTemplateFor picks the builder and keeps its result in a static local, so each template is
 * built once, on first use. Group, unit and slot ids end up in stored assignment keys, so changing
 * one leaves existing assignments unresolved. Short labels link slots to the fitting positions and
 * may repeat within a unit, whereas slot ids may not.
 */
#include "features/schedule/models/lineup_templates.h"

namespace qv::schedule {

namespace {

using teams::TeamSport;

using Slots = std::vector<LineupSlot>;

// The values fill LineupSlot by position, so the order here must follow the order of its fields.
// Across the diagrams a smaller y lies nearer the attacking end: soccer's striker is at 0.13, its
// goalkeeper at 0.9.
LineupSlot at(const char* id, const char* shortLabel, const char* label, double x, double y, bool onLine = false) {
  return LineupSlot{QString::fromUtf8(id), QString::fromUtf8(shortLabel), QString::fromUtf8(label), x, y, onLine};
}

LineupUnit oneUnit(const char* id, const char* name, const char* shortName, Slots unitSlots) {
  return LineupUnit{QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(shortName), std::move(unitSlots)};
}

// The border comes last here, though it is the second field of the struct, so that styles without
// one can leave it out.
LineupFieldStyle style(std::uint32_t surface, LineupMarking marking, std::uint32_t lines,
                       std::optional<std::uint32_t> border = std::nullopt) {
  return LineupFieldStyle{surface, border, marking, lines};
}

// Sets the kind and the field style together, since a group has a style exactly when it is a
// diagram. Captions and section headings stay empty; withZone and withFormation add the captions.
LineupGroup diagram(const char* id, const char* title, std::vector<LineupUnit> units, LineupFieldStyle fieldStyle,
                    double markerSize, double aspectRatio) {
  LineupGroup group;
  group.id = QString::fromUtf8(id);
  group.title = QString::fromUtf8(title);
  group.units = std::move(units);
  group.kind = LineupGroupKind::diagram;
  group.fieldStyle = fieldStyle;
  group.markerSize = markerSize;
  group.aspectRatio = aspectRatio;
  return group;
}

// Takes the group by value and returns it, so it can wrap a diagram call inside a template's group
// list.
LineupGroup withZone(LineupGroup group, const char* caption) {
  group.zoneCaption = QString::fromUtf8(caption);
  return group;
}

LineupGroup withFormation(LineupGroup group, const char* caption) {
  group.formationCaption = QString::fromUtf8(caption);
  return group;
}

// The slots land in a unit with id "main", so list("subs", ..., 7) yields the keys subs:main:s1 to
// subs:main:s7.
LineupGroup list(const char* id, const char* title, const char* noun, const char* prefix, int count) {
  return numberedListGroup(QString::fromUtf8(id), QString::fromUtf8(title), QString::fromUtf8(noun),
                           QString::fromUtf8(prefix), count);
}

std::vector<LineupUnit> numbered(const char* noun, const char* prefix, int count, const Slots& unitSlots) {
  return numberedUnits(QString::fromUtf8(noun), QString::fromUtf8(prefix), count, unitSlots);
}

using Fitting = std::map<QString, QStringList>;

// Each label suits the positions given with it.
Fitting fitting(std::initializer_list<std::pair<const char*, QStringList>> entries) {
  Fitting result;
  // emplace keeps the first entry of a repeated label and drops later ones, so all positions for a
  // label must stand in one entry.
  for (const auto& [label, positions] : entries) result.emplace(QString::fromUtf8(label), positions);
  return result;
}

// Without fits the template has an empty fitting map, as for volleyball, cricket, the pairs sports
// and the generic list.
LineupTemplate made(const char* title, std::vector<LineupGroup> groups, Fitting fits = {}) {
  return LineupTemplate{QString::fromUtf8(title), std::move(groups), std::move(fits)};
}

// The top byte is the alpha: 0xFF surfaces are opaque, and 0x4D lines are white at 77/255, about
// 30 percent, so the surface shows through.
const LineupFieldStyle kGrass = style(0xFF2F7D4F, LineupMarking::pitch, 0x4DFFFFFF);
const LineupFieldStyle kGridiron = style(0xFF2F7D4F, LineupMarking::yardLines, 0x40FFFFFF);
const LineupFieldStyle kFlagField = style(0xFF2F7D4F, LineupMarking::none, 0x4DFFFFFF);
const LineupFieldStyle kUltimateField = style(0xFF2F7D4F, LineupMarking::endZones, 0x4DFFFFFF);
const LineupFieldStyle kLacrosseField = style(0xFF4C8B5A, LineupMarking::centerLine, 0x4DFFFFFF);
const LineupFieldStyle kTurf = style(0xFF3E8E63, LineupMarking::fieldHockeyCircles, 0x4DFFFFFF);
// The one style whose line colour is fully opaque.
const LineupFieldStyle kDiamond = style(0xFF5C9950, LineupMarking::diamond, 0xFFC9A26A);
const LineupFieldStyle kHardwood = style(0xFFC98A4B, LineupMarking::basketballKey, 0x59FFFFFF);
const LineupFieldStyle kVolleyCourt = style(0xFFC9743E, LineupMarking::volleyballCourt, 0x4DFFFFFF);
// The ice and the pairs court are pale and carry a border colour; the other styles have none.
const LineupFieldStyle kIce = style(0xFFE7F3FB, LineupMarking::iceCenterLine, 0x59C0392B, 0xFFBFE0F2);
const LineupFieldStyle kPairsCourt = style(0xFFEDE8DA, LineupMarking::none, 0x4DFFFFFF, 0xFFD9D2BE);

LineupTemplate hockey() {
  // One set of three slots serves all four lines. The unit number tells them apart, from fwd:1:lw
  // to fwd:4:rw.
  const Slots forwards{at("lw", "LW", "Left Wing", 0.2, 0.32), at("c", "C", "Center", 0.5, 0.6),
                       at("rw", "RW", "Right Wing", 0.8, 0.32)};
  const Slots pair{at("ld", "LD", "Left Defense", 0.28, 0.5), at("rd", "RD", "Right Defense", 0.72, 0.5)};
  // Starter and backup share this slot, giving the keys g:start:g and g:backup:g. They are built
  // one by one because numbered units could not have these ids and names.
  const Slots goalie{at("g", "G", "Goalie", 0.5, 0.5)};
  // LD and RD both map to "Defense", because the roster position does not name a side.
  return made(
      "Lines",
      {withZone(diagram("fwd", "Forwards", numbered("Line", "L", 4, forwards), kIce, 72, 0.82), "ATTACKING ZONE"),
       withZone(diagram("def", "Defense", numbered("Pair", "D", 3, pair), kIce, 72, 0.82), "DEFENSIVE ZONE"),
       withZone(diagram("g", "Goalies",
                        {oneUnit("start", "Starter", "G", goalie), oneUnit("backup", "Backup", "G2", goalie)}, kIce, 76,
                        1.2),
                "CREASE")},
      fitting({{"LW", {"Left Wing"}},
               {"C", {"Center"}},
               {"RW", {"Right Wing"}},
               {"LD", {"Defense"}},
               {"RD", {"Defense"}},
               {"G", {"Goalie"}}}));
}

// The keeper and the back four, shared by soccer and field hockey.
Slots keeperAndBacks() {
  // The two center backs share the label CB, and with it one fitting entry, but need separate ids
  // to have separate keys.
  return {at("gk", "GK", "Goalkeeper", 0.5, 0.9), at("lb", "LB", "Left Back", 0.14, 0.72),
          at("lcb", "CB", "Left Center Back", 0.38, 0.75), at("rcb", "CB", "Right Center Back", 0.62, 0.75),
          at("rb", "RB", "Right Back", 0.86, 0.72)};
}

// Expects six front slots: with the keeper and four backs they make eleven, and the 4-3-3 caption
// holds only if they are three midfielders and three forwards. Their ids must differ from gk, lb,
// lcb, rcb and rb.
LineupTemplate elevenASide(const Slots& front, LineupFieldStyle fieldStyle, Fitting fits) {
  Slots xi = keeperAndBacks();
  // The front goes after the backs, so a search for the first open slot fills the team from the
  // keeper forward.
  xi.insert(xi.end(), front.begin(), front.end());
  return made("Lineup",
              {withFormation(diagram("xi", "Starters", {oneUnit("xi", "Starting XI", "XI", xi)}, fieldStyle, 52, 0.62),
                             "4-3-3"),
               list("subs", "Subs", "Sub", "SUB", 7)},
              std::move(fits));
}

LineupTemplate soccer() {
  // All three midfielders are labelled CM, so one entry in the fitting map covers them; their ids
  // lm, cm and rm keep them distinct.
  return elevenASide({at("lm", "CM", "Left Midfield", 0.24, 0.5), at("cm", "CM", "Center Midfield", 0.5, 0.45),
                      at("rm", "CM", "Right Midfield", 0.76, 0.5), at("lw", "LW", "Left Wing", 0.18, 0.2),
                      at("st", "ST", "Striker", 0.5, 0.13), at("rw", "RW", "Right Wing", 0.82, 0.2)},
                     kGrass,
                     fitting({{"GK", {"Goalkeeper"}},
                              {"LB", {"Defender"}},
                              {"CB", {"Defender"}},
                              {"RB", {"Defender"}},
                              {"CM", {"Midfielder"}},
                              {"LW", {"Forward"}},
                              {"ST", {"Forward"}},
                              {"RW", {"Forward"}}}));
}

LineupTemplate fieldHockey() {
  // The six places have the same coordinates as soccer's, but their own ids and labels. Of the
  // starters, only the shared keeper and backs have keys that resolve in both sports.
  return elevenASide({at("lh", "LH", "Left Half", 0.24, 0.5), at("ch", "CH", "Center Half", 0.5, 0.45),
                      at("rh", "RH", "Right Half", 0.76, 0.5), at("lf", "LF", "Left Forward", 0.18, 0.2),
                      at("cf", "CF", "Center Forward", 0.5, 0.13), at("rf", "RF", "Right Forward", 0.82, 0.2)},
                     kTurf,
                     fitting({{"GK", {"Goalkeeper"}},
                              {"LB", {"Defender"}},
                              {"CB", {"Defender"}},
                              {"RB", {"Defender"}},
                              {"LH", {"Midfielder"}},
                              {"CH", {"Midfielder"}},
                              {"RH", {"Midfielder"}},
                              {"LF", {"Forward"}},
                              {"CF", {"Forward"}},
                              {"RF", {"Forward"}}}));
}

LineupTemplate basketball() {
  // Five places, repeated for three units: court:1:pg up to court:3:c, fifteen keys in all.
  const Slots court{at("pg", "PG", "Point Guard", 0.5, 0.78), at("sg", "SG", "Shooting Guard", 0.18, 0.56),
                    at("sf", "SF", "Small Forward", 0.82, 0.56), at("pf", "PF", "Power Forward", 0.3, 0.26),
                    at("c", "C", "Center", 0.7, 0.26)};
  return made("Lineup", {diagram("court", "Court", numbered("Unit", "U", 3, court), kHardwood, 60, 0.9)},
              fitting({{"PG", {"Point Guard"}},
                       {"SG", {"Shooting Guard"}},
                       {"SF", {"Small Forward"}},
                       {"PF", {"Power Forward"}},
                       {"C", {"Center"}}}));
}

// Shared by baseball, softball and kickball, so a key such as field:main:ss resolves in all three.
// A change to a slot here reaches every one of them.
LineupGroup fieldingGroup() {
  const Slots field{at("p", "P", "Pitcher", 0.5, 0.6),       at("c", "C", "Catcher", 0.5, 0.92),
                    at("1b", "1B", "First Base", 0.8, 0.62), at("2b", "2B", "Second Base", 0.64, 0.44),
                    at("ss", "SS", "Shortstop", 0.36, 0.44), at("3b", "3B", "Third Base", 0.2, 0.62),
                    at("lf", "LF", "Left Field", 0.14, 0.2), at("cf", "CF", "Center Field", 0.5, 0.12),
                    at("rf", "RF", "Right Field", 0.86, 0.2)};
  return diagram("field", "Fielding", {oneUnit("main", "Fielding", "FLD", field)}, kDiamond, 52, 0.9);
}

// Keyed by the fielding labels. The batting and kicking slots are labelled "1" to "9" and so find
// no entry here.
Fitting baseballFitting() {
  return fitting({{"P", {"Pitcher"}},
                  {"C", {"Catcher"}},
                  {"1B", {"First Base"}},
                  {"2B", {"Second Base"}},
                  {"3B", {"Third Base"}},
                  {"SS", {"Shortstop"}},
                  {"LF", {"Left Field"}},
                  {"CF", {"Center Field"}},
                  {"RF", {"Right Field"}}});
}

LineupTemplate baseball() {
  return made("Lineup", {fieldingGroup(), list("bat", "Batting order", "Batter", "BAT", 9)}, baseballFitting());
}

LineupTemplate kickball() {
  // Differs from baseball in the second group alone. Its id is "kick", so bat:main:s1 does not
  // resolve here and kick:main:s1 does not resolve in baseball.
  return made("Lineup", {fieldingGroup(), list("kick", "Kicking order", "Kicker", "KICK", 9)}, baseballFitting());
}

LineupTemplate football() {
  // Eleven slots. The five linemen stand at y 0.5 with the line flag set, which gives them square
  // markers; the tight end and the receivers have no flag.
  const Slots offense{at("lt", "LT", "Left Tackle", 0.2, 0.5, true),  at("lg", "LG", "Left Guard", 0.35, 0.5, true),
                      at("c", "C", "Center", 0.5, 0.5, true),         at("rg", "RG", "Right Guard", 0.65, 0.5, true),
                      at("rt", "RT", "Right Tackle", 0.8, 0.5, true), at("te", "TE", "Tight End", 0.92, 0.62),
                      at("wr1", "WR", "Wide Receiver 1", 0.08, 0.4),  at("wr2", "WR", "Wide Receiver 2", 0.92, 0.38),
                      at("wr3", "WR", "Wide Receiver 3", 0.26, 0.3),  at("qb", "QB", "Quarterback", 0.5, 0.68),
                      at("rb", "RB", "Running Back", 0.5, 0.86)};
  // Eleven slots again, the four linemen flagged at y 0.5 and the deeper players at larger y, as
  // on offense. Pairs such as dt1 and dt2 share both label and name, so the id alone separates
  // them.
  const Slots defense{at("de1", "DE", "Defensive End", 0.14, 0.5, true),
                      at("dt1", "DT", "Defensive Tackle", 0.38, 0.5, true),
                      at("dt2", "DT", "Defensive Tackle", 0.62, 0.5, true),
                      at("de2", "DE", "Defensive End", 0.86, 0.5, true),
                      at("lb1", "LB", "Linebacker", 0.25, 0.66),
                      at("lb2", "LB", "Linebacker", 0.5, 0.68),
                      at("lb3", "LB", "Linebacker", 0.75, 0.66),
                      at("cb1", "CB", "Cornerback", 0.08, 0.4),
                      at("cb2", "CB", "Cornerback", 0.92, 0.4),
                      at("s1", "S", "Safety", 0.34, 0.86),
                      at("s2", "S", "Safety", 0.66, 0.86)};
  // These are roles, not places on a field, so all six have the centre point that LineupSlot also
  // uses by default.
  const Slots special{at("k", "K", "Kicker", 0.5, 0.5),          at("p", "P", "Punter", 0.5, 0.5),
                      at("ls", "LS", "Long Snapper", 0.5, 0.5),  at("h", "H", "Holder", 0.5, 0.5),
                      at("kr", "KR", "Kick Returner", 0.5, 0.5), at("pr", "PR", "Punt Returner", 0.5, 0.5)};
  // Leaving out the kind and the style keeps this a list group with no field. The numbered list
  // helper does not fit, because these slots have names and ids of their own.
  LineupGroup specialTeams{.id = QStringLiteral("st"),
                           .title = QStringLiteral("Special teams"),
                           .units = {oneUnit("main", "Special teams", "ST", special)}};
  // One fitting map serves all three groups, so a label must mean the same in each of them. The
  // holder lists two positions, and either one suits.
  return made(
      "Lineup",
      {diagram("off", "Offense", {oneUnit("main", "Offense", "OFF", offense)}, kGridiron, 44, 0.78),
       diagram("def", "Defense", {oneUnit("main", "Defense", "DEF", defense)}, kGridiron, 44, 0.78), specialTeams},
      fitting({{"LT", {"Offensive Line"}}, {"LG", {"Offensive Line"}}, {"C", {"Offensive Line"}},
               {"RG", {"Offensive Line"}}, {"RT", {"Offensive Line"}}, {"TE", {"Tight End"}},
               {"WR", {"Wide Receiver"}},  {"QB", {"Quarterback"}},    {"RB", {"Running Back"}},
               {"DE", {"Defensive Line"}}, {"DT", {"Defensive Line"}}, {"LB", {"Linebacker"}},
               {"CB", {"Cornerback"}},     {"S", {"Safety"}},          {"K", {"Kicker"}},
               {"P", {"Punter"}},          {"LS", {"Long Snapper"}},   {"H", {"Punter", "Quarterback"}},
               {"KR", {"Returner"}},       {"PR", {"Returner"}}}));
}

LineupTemplate flagFootball() {
  // Five slots, with the center the only one on the line. The flex slot's label FX fits both
  // receivers and running backs.
  const Slots offense{at("c", "C", "Center", 0.5, 0.5, true), at("qb", "QB", "Quarterback", 0.5, 0.74),
                      at("wr1", "WR", "Wide Receiver 1", 0.12, 0.46), at("wr2", "WR", "Wide Receiver 2", 0.88, 0.46),
                      at("fx", "FX", "Flex (WR/RB)", 0.78, 0.76)};
  // No defender is flagged as on the line. The three cover slots share the label CVR and its one
  // fitting entry.
  const Slots defense{at("r", "RSH", "Rusher", 0.5, 0.34), at("cv1", "CVR", "Cover", 0.14, 0.52),
                      at("cv2", "CVR", "Cover", 0.5, 0.58), at("cv3", "CVR", "Cover", 0.86, 0.52),
                      at("s", "SAF", "Safety", 0.5, 0.84)};
  return made("Lineup",
              {diagram("off", "Offense", {oneUnit("main", "Offense", "OFF", offense)}, kFlagField, 56, 0.85),
               diagram("def", "Defense", {oneUnit("main", "Defense", "DEF", defense)}, kFlagField, 56, 0.85)},
              fitting({{"C", {"Center"}},
                       {"QB", {"Quarterback"}},
                       {"WR", {"Wide Receiver"}},
                       {"FX", {"Wide Receiver", "Running Back"}},
                       {"RSH", {"Rusher"}},
                       {"CVR", {"Cover"}},
                       {"SAF", {"Safety"}}}));
}

LineupTemplate volleyballSix() {
  // Slots go row by row, 4-3-2 in front and then 5-6-1 behind, not by number. The first open slot
  // of an empty rotation is therefore p4.
  const Slots court{at("p4", "4", "Position 4", 0.2, 0.28), at("p3", "3", "Position 3", 0.5, 0.28),
                    at("p2", "2", "Position 2", 0.8, 0.28), at("p5", "5", "Position 5", 0.2, 0.72),
                    at("p6", "6", "Position 6", 0.5, 0.72), at("p1", "1", "Position 1", 0.8, 0.72)};
  // Labels are court numbers, not roster positions, and no fitting map is given.
  return made("Lineup", {diagram("court", "Court", numbered("Rotation", "R", 3, court), kVolleyCourt, 60, 0.95)});
}

LineupTemplate volleyballFour() {
  // Here 3 and 2 are in front with 4 and 1 behind, so p4 is a back place although it is a front
  // one with six. The group id is the same in both formats: court:1:p4 resolves in either, while
  // p5, p6 and the third rotation exist only with six.
  const Slots court{at("p3", "3", "Position 3", 0.3, 0.28), at("p2", "2", "Position 2", 0.7, 0.28),
                    at("p4", "4", "Position 4", 0.3, 0.72), at("p1", "1", "Position 1", 0.7, 0.72)};
  return made("Lineup", {diagram("court", "Court", numbered("Rotation", "R", 2, court), kVolleyCourt, 64, 1.05)});
}

LineupTemplate lacrosse() {
  // Ten starters: a goalie and three each of defense, midfield and attack. The numbers are in the
  // ids only; the shared labels D, M and A need one fitting entry each.
  const Slots starters{at("g", "G", "Goalie", 0.5, 0.92),   at("d1", "D", "Defense", 0.2, 0.74),
                       at("d2", "D", "Defense", 0.5, 0.72), at("d3", "D", "Defense", 0.8, 0.74),
                       at("m1", "M", "Midfield", 0.2, 0.5), at("m2", "M", "Midfield", 0.5, 0.46),
                       at("m3", "M", "Midfield", 0.8, 0.5), at("a1", "A", "Attack", 0.2, 0.24),
                       at("a2", "A", "Attack", 0.5, 0.18),  at("a3", "A", "Attack", 0.8, 0.24)};
  return made("Lineup",
              {diagram("field", "Starters", {oneUnit("main", "Starters", "ST", starters)}, kLacrosseField, 52, 0.7),
               list("bench", "Bench", "Bench", "BN", 8)},
              fitting({{"G", {"Goalie"}}, {"D", {"Defense"}}, {"M", {"Midfield"}}, {"A", {"Attack"}}}));
}

LineupTemplate ultimate() {
  const Slots starters{at("h1", "H", "Handler", 0.3, 0.72), at("h2", "H", "Handler", 0.7, 0.72),
                       at("c1", "C", "Cutter", 0.18, 0.4), at("c2", "C", "Cutter", 0.5, 0.26),
                       at("c3", "C", "Cutter", 0.82, 0.4)};
  // "Hybrid" stands under both labels, so such a player suits a handler slot as well as a cutter
  // slot.
  return made("Lineup",
              {diagram("field", "Starters", {oneUnit("main", "Starters", "ST", starters)}, kUltimateField, 60, 0.85),
               list("bench", "Bench", "Bench", "BN", 8)},
              fitting({{"H", {"Handler", "Hybrid"}}, {"C", {"Cutter", "Hybrid"}}}));
}

LineupTemplate cricket() {
  // Both lists use the slot ids s1 to s11 in a unit "main", so the group id is what keeps
  // bat:main:s1 and field:main:s1 apart.
  return made("Lineup",
              {list("bat", "Batting order", "Batter", "BAT", 11), list("field", "Fielding XI", "Fielder", "FLD", 11)});
}

LineupTemplate rugby() {
  // In shirt-number order, one name for each of 1 to 15. The loop below reads labels[n - 1], so
  // its bound and this array must change together.
  const char* labels[] = {"Loosehead Prop",    "Hooker",           "Tighthead Prop", "Lock",       "Lock",
                          "Blindside Flanker", "Openside Flanker", "Number 8",       "Scrum-half", "Fly-half",
                          "Left Wing",         "Inside Center",    "Outside Center", "Right Wing", "Fullback"};
  Slots fifteen;
  for (int n = 1; n <= 15; ++n) {
    const QString number = QString::number(n);
    // For n = 9 this gives id "s9", short label "9" and label "Scrum-half". The position and line
    // flag keep their defaults, as the group is a list.
    fifteen.push_back({QStringLiteral("s") + number, number, QString::fromUtf8(labels[n - 1])});
  }
  Slots replacements;
  // Numbering carries on from the starters, giving eight slots s16 to s23.
  for (int n = 16; n <= 23; ++n) {
    const QString number = QString::number(n);
    replacements.push_back({QStringLiteral("s") + number, number, QStringLiteral("Replacement ") + number});
  }
  // Heading 0 goes above s1 and heading 8 above s9, which splits the fifteen into eight forwards
  // and seven backs. Moving slots means moving these indexes too.
  LineupGroup starting{.id = QStringLiteral("xv"),
                       .title = QStringLiteral("Starting XV"),
                       .units = {oneUnit("main", "Starting XV", "XV", fifteen)},
                       .sectionHeadings = {{0, QStringLiteral("FORWARDS · 1–8")}, {8, QStringLiteral("BACKS · 9–15")}}};
  LineupGroup bench{.id = QStringLiteral("bench"),
                    .title = QStringLiteral("Replacements"),
                    .units = {oneUnit("main", "Replacements", "REP", replacements)}};
  // The short labels are shirt numbers, so the fitting map is keyed by number: "11" and "14" both
  // suit a wing. The replacements, 16 to 23, have no entry.
  return made("Lineup", {starting, bench},
              fitting({{"1", {"Prop"}},
                       {"3", {"Prop"}},
                       {"2", {"Hooker"}},
                       {"4", {"Lock"}},
                       {"5", {"Lock"}},
                       {"6", {"Flanker"}},
                       {"7", {"Flanker"}},
                       {"8", {"Number 8"}},
                       {"9", {"Scrum-half"}},
                       {"10", {"Fly-half"}},
                       {"11", {"Wing"}},
                       {"14", {"Wing"}},
                       {"12", {"Center"}},
                       {"13", {"Center"}},
                       {"15", {"Fullback"}}}));
}

LineupTemplate pairs() {
  // Two places, repeated for four pairs: pairs:1:a to pairs:4:b.
  const Slots pair{at("a", "A", "Player A", 0.3, 0.42), at("b", "B", "Player B", 0.7, 0.42)};
  return made("Lineup", {diagram("pairs", "Pairs", numbered("Pair", "P", 4, pair), kPairsCourt, 60, 2.3)});
}

// The fallback is a plain list of ten spots, order:main:s1 to order:main:s10.
LineupTemplate other() { return made("Lineup", {list("order", "Lineup", "Spot", "LU", 10)}); }

}  // namespace

// Each template is a static local, built by the first call that reaches it; C++ guarantees a
// single initialization even if threads race. The returned reference and the pointers in a
// LineupSlotRef stay valid until the program's statics are destroyed.
const LineupTemplate& lineupTemplateFor(TeamSport sport, teams::VolleyballFormat format) {
  switch (sport) {
    case TeamSport::hockey: {
      static const LineupTemplate built = hockey();
      return built;
    }
    case TeamSport::soccer: {
      static const LineupTemplate built = soccer();
      return built;
    }
    case TeamSport::basketball: {
      static const LineupTemplate built = basketball();
      return built;
    }
    // The two labels share one static, so both sports return the same object, not equal copies.
    case TeamSport::baseball:
    case TeamSport::softball: {
      static const LineupTemplate built = baseball();
      return built;
    }
    case TeamSport::football: {
      static const LineupTemplate built = football();
      return built;
    }
    case TeamSport::volleyball: {
      // Both formats are built on the first volleyball call, whichever one is asked for.
      static const LineupTemplate four = volleyballFour();
      static const LineupTemplate six = volleyballSix();
      // Any format other than four gets the six-player template.
      return format == teams::VolleyballFormat::four ? four : six;
    }
    case TeamSport::lacrosse: {
      static const LineupTemplate built = lacrosse();
      return built;
    }
    case TeamSport::fieldHockey: {
      static const LineupTemplate built = fieldHockey();
      return built;
    }
    case TeamSport::ultimate: {
      static const LineupTemplate built = ultimate();
      return built;
    }
    case TeamSport::cricket: {
      static const LineupTemplate built = cricket();
      return built;
    }
    case TeamSport::kickball: {
      static const LineupTemplate built = kickball();
      return built;
    }
    case TeamSport::flagFootball: {
      static const LineupTemplate built = flagFootball();
      return built;
    }
    case TeamSport::rugby: {
      static const LineupTemplate built = rugby();
      return built;
    }
    case TeamSport::pickleball:
    case TeamSport::tennis: {
      static const LineupTemplate built = pairs();
      return built;
    }
    // Leaves the switch for the generic list below. With no default label, a compiler that checks
    // enum switches can report a newly added sport.
    case TeamSport::other: break;
  }
  // Placed after the switch so that a value matching no case also gets a template and every path
  // returns.
  static const LineupTemplate built = other();
  return built;
}

}  // namespace qv::schedule

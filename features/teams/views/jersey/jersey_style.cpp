/*
 * Holds the jersey's fixed tables and colour rules as free functions that change no shared state.
 * Sports map to a cut and a starting pattern, and each cut maps to two outlines that are drawn one
 * over the other. The contrast colours all follow from one test, whether the shirt's luminance is
 * above 0.5, so trim and automatic number agree on any shirt. Lists and outlines are function
 * statics, built on first use and returned by reference.
 */
#include "features/teams/views/jersey/jersey_style.h"

#include <QTextBoundaryFinder>
#include <cmath>

namespace qv::teams {

namespace {

// Turns an 8-bit sRGB channel into linear light. Channels up to 10 take the straight segment (10 /
// 255 = 0.0392), higher ones the power curve: 128 gives about 0.216, far less than half.
double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

}  // namespace

JerseySilhouette jerseySilhouetteForSport(TeamSport sport) {
  switch (sport) {
    case TeamSport::basketball:
    case TeamSport::volleyball: return JerseySilhouette::tank;
    case TeamSport::football: return JerseySilhouette::pads;
    case TeamSport::hockey: return JerseySilhouette::hockey;
    default: return JerseySilhouette::crew;
  }
}

JerseyPattern defaultJerseyPatternForSport(TeamSport sport) {
  switch (sport) {
    case TeamSport::soccer:
    case TeamSport::fieldHockey: return JerseyPattern::diagonal;
    case TeamSport::basketball: return JerseyPattern::sleeve;
    case TeamSport::hockey: return JerseyPattern::horizontal;
    case TeamSport::baseball:
    case TeamSport::softball:
    case TeamSport::kickball:
    case TeamSport::cricket: return JerseyPattern::vertical;
    case TeamSport::football:
    case TeamSport::flagFootball:
    case TeamSport::rugby: return JerseyPattern::hoops;
    case TeamSport::volleyball:
    case TeamSport::ultimate: return JerseyPattern::half;
    default: return JerseyPattern::solid;
  }
}

QString jerseyPatternLabel(JerseyPattern pattern) {
  switch (pattern) {
    case JerseyPattern::solid: return QStringLiteral("Solid");
    case JerseyPattern::horizontal: return QStringLiteral("Stripes");
    case JerseyPattern::vertical: return QStringLiteral("Pinstripe");
    case JerseyPattern::diagonal: return QStringLiteral("Sash");
    case JerseyPattern::sleeve: return QStringLiteral("Panel");
    case JerseyPattern::hoops: return QStringLiteral("Hoop");
    case JerseyPattern::half: return QStringLiteral("Split");
    case JerseyPattern::slant: return QStringLiteral("Slant");
    case JerseyPattern::cuffs: return QStringLiteral("Cuffs");
    case JerseyPattern::framed: return QStringLiteral("Frame");
  }
  // Reached only by a value that is no enumerator. With no default case, a compiler that checks
  // switches can point out a pattern added without a label.
  return {};
}

QString jerseyNumberColorLabel(JerseyNumberColor color) {
  switch (color) {
    case JerseyNumberColor::automatic: return QStringLiteral("Auto");
    case JerseyNumberColor::black: return QStringLiteral("Black");
    case JerseyNumberColor::white: return QStringLiteral("White");
  }
  return {};
}

const QStringList& jerseyPalette() {
  static const QStringList palette{
      "#F5F1E6", "#15161A", "#10B981", "#2F6FED", "#C08A1E", "#E0233D", "#FFFFFF", "#1B2A4A",
      "#7A1F2B", "#1E5631", "#5B2A86", "#0E7C86", "#E8A33D", "#F26522", "#9BA4AE", "#4B3621",
  };
  return palette;
}

const std::vector<JerseyPattern>& jerseyPatternChoices() {
  static const std::vector<JerseyPattern> order{
      JerseyPattern::diagonal, JerseyPattern::horizontal, JerseyPattern::vertical, JerseyPattern::sleeve,
      JerseyPattern::hoops,    JerseyPattern::half,       JerseyPattern::slant,    JerseyPattern::cuffs,
      JerseyPattern::framed,   JerseyPattern::solid,
  };
  return order;
}

// The points run clockwise from the top left. Pads and hockey share the crew outline, since their
// shoulders are painted on top later.
const std::vector<QPointF>& jerseyBodyPolygon(JerseySilhouette silhouette) {
  static const std::vector<QPointF> crew{{0, 0}, {0.3, 0}, {0.5, 0.22}, {0.7, 0}, {1, 0}, {1, 1}, {0, 1}};
  static const std::vector<QPointF> tank{{0.12, 0}, {0.3, 0}, {0.5, 0.22}, {0.7, 0}, {0.88, 0},
                                         {1, 0.34}, {1, 1},   {0, 1},      {0, 0.34}};
  return silhouette == JerseySilhouette::tank ? tank : crew;
}

// Drawn beneath the body. Its neck notch ends at 0.18 and the body's at 0.22, so at the centre of
// a 200 px tile a trim band shows from 36 to 44 px. On the tank, trim also shows at the side edge
// between 0.3 and 0.34. Changing one outline without the other changes these bands.
const std::vector<QPointF>& jerseyTrimPolygon(JerseySilhouette silhouette) {
  static const std::vector<QPointF> crew{{0, 0}, {0.33, 0}, {0.5, 0.18}, {0.67, 0}, {1, 0}, {1, 1}, {0, 1}};
  static const std::vector<QPointF> tank{{0.15, 0}, {0.33, 0}, {0.5, 0.18}, {0.67, 0}, {0.85, 0},
                                         {1, 0.3},  {1, 1},    {0, 1},      {0, 0.3}};
  return silhouette == JerseySilhouette::tank ? tank : crew;
}

double relativeLuminance(const QColor& color) {
  return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

// The limit applies to linear light, so it sits above the middle of the channel range: grey 187
// gives about 0.497 and counts as dark, grey 188 about 0.503 and counts as light.
bool isLightShirt(const QColor& shirt) { return relativeLuminance(shirt) > 0.5; }

QColor jerseyTrimColor(const QColor& shirt) {
  return withAlpha(isLightShirt(shirt) ? kJerseyCharcoal : kJerseyCream, 0x8C);
}

QColor jerseySoftContrast(const QColor& shirt) {
  // The two alphas differ: charcoal on a light shirt is 40% opaque (102 / 255), cream on a dark
  // one about 50%.
  return isLightShirt(shirt) ? withAlpha(kJerseyCharcoal, 0x66) : withAlpha(kJerseyCream, 0x80);
}

QColor jerseyFullContrast(const QColor& shirt) { return isLightShirt(shirt) ? kJerseyCharcoal : kJerseyCream; }

// White and black mean the jersey's cream and charcoal, not pure white and black, and are used
// whatever the shirt; automatic leaves the switch and follows the shirt.
QColor jerseyNumberColor(JerseyNumberColor choice, const QColor& shirt) {
  switch (choice) {
    case JerseyNumberColor::white: return kJerseyCream;
    case JerseyNumberColor::black: return kJerseyCharcoal;
    case JerseyNumberColor::automatic: break;
  }
  return jerseyFullContrast(shirt);
}

QString jerseyNumberText(const QString& text) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  int kept = 0;
  qsizetype end = 0;
  while (kept < 2) {
    const qsizetype next = graphemes.toNextBoundary();
    // toNextBoundary gives -1 once the text is used up, so empty or one-character text ends here
    // with what was kept. A 7 with a combining accent followed by x has boundaries at 2 and 3, so
    // all three code units stay.
    if (next <= 0) break;
    end = next;
    ++kept;
  }
  return text.left(end);
}

}  // namespace qv::teams

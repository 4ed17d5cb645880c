#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

#include "features/teams/models/jersey_design.h"
#include "features/teams/models/team_enums.h"

namespace qv::teams {

// The cut of a sport's jersey: tank for basketball and volleyball, pads for
// football, hockey for hockey, crew for every other sport.
JerseySilhouette jerseySilhouetteForSport(TeamSport sport);
// The pattern a new team of the sport starts with.
JerseyPattern defaultJerseyPatternForSport(TeamSport sport);

QString jerseyPatternLabel(JerseyPattern pattern);
QString jerseyNumberColorLabel(JerseyNumberColor color);
// The 16 colours offered for the shirt and the accent, in order.
const QStringList& jerseyPalette();
// The order of the designer's pattern strip.
const std::vector<JerseyPattern>& jerseyPatternChoices();

// Points of a cut as fractions of the width and height from the top left.
const std::vector<QPointF>& jerseyBodyPolygon(JerseySilhouette silhouette);
const std::vector<QPointF>& jerseyTrimPolygon(JerseySilhouette silhouette);

inline const QColor kJerseyCharcoal{0x15, 0x16, 0x1A};
inline const QColor kJerseyCream{0xF5, 0xF1, 0xE6};

// The colours the graphic derives from its shirt: a shirt is light when its
// relative luminance (WCAG 2.0, sRGB) is above 0.5.
double relativeLuminance(const QColor& color);
bool isLightShirt(const QColor& shirt);
QColor jerseyTrimColor(const QColor& shirt);
QColor jerseySoftContrast(const QColor& shirt);
QColor jerseyFullContrast(const QColor& shirt);
QColor jerseyNumberColor(JerseyNumberColor choice, const QColor& shirt);

// At most the first two user-perceived characters of the text.
QString jerseyNumberText(const QString& text);

}  // namespace qv::teams

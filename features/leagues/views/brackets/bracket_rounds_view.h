#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "features/leagues/models/bracket_layout.h"

namespace qv::leagues {

// The league's teams as the drawing names and colours them.
struct BracketTeams {
  QHash<QString, QString> names;
  QHash<QString, QColor> colors;
};

// The rounds side by side, first round on the left, 52 apart: each column
// its round's name over its matches, every later match level with the
// middle of the two that feed it. `open` gets the game id of a tapped match
// that has one; no match opens without it.
QWidget* bracketRoundsView(const BracketLayout& layout, const BracketTeams& teams,
                           std::function<void(const QString& gameId)> open);

}  // namespace qv::leagues

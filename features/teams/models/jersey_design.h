#pragma once

#include <QString>

#include "core/records/record.h"
#include "features/teams/models/team_enums.h"

namespace qv::teams {

// The team jersey, kept inside the team document under `jersey`. Colours are
// "#" and six hexadecimal digits. A missing pattern or number colour reads as
// the default; a name outside its enumeration does not read.
struct JerseyDesign {
  JerseyPattern pattern = JerseyPattern::diagonal;
  QString shirtHex = QStringLiteral("#F5F1E6");
  QString accentHex = QStringLiteral("#10B981");
  JerseyNumberColor numberColor = JerseyNumberColor::automatic;

  QV_RECORD(JerseyDesign, QV_F(pattern).orDefault(), QV_F(shirtHex).orDefault(), QV_F(accentHex).orDefault(),
            QV_F(numberColor).orDefault())
};

// diagonal, "#F5F1E6", "#10B981", auto.
const JerseyDesign& defaultJersey();

}  // namespace qv::teams

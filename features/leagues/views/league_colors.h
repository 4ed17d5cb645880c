#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace qv::leagues {

// The colours a league may choose, in the order they are offered; the
// first is the default and the fallback for a colour text that cannot be
// read.
const QStringList& leagueColorChoices();

// The league's colour, always opaque: the text after its first "#" read as
// a base-16 number (bits above the low 24 ignored), or #1F5FA8 when it is
// not hexadecimal.
QColor leagueColorOf(const QString& colorHex);
// Dark text (#0B1F18) on a colour whose relative luminance is above 0.45,
// cream (#F5F1E6) on any other.
QColor leagueTextColorOn(const QColor& background);

}  // namespace qv::leagues

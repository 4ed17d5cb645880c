#pragma once

#include <QDate>
#include <QString>

namespace qv::teams {

// The name the start-season sheet offers on a local date: the season of the
// year and the year ("Winter 2027"); a December date names the coming year.
QString suggestSeasonName(const QDate& today);

}  // namespace qv::teams

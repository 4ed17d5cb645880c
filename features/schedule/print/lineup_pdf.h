#pragma once

#include <QByteArray>
#include <QString>
#include <map>

#include "core/time/date_time.h"
#include "features/schedule/models/lineup_template.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/print/pdf_page.h"

namespace qv::schedule {

// What the printed lineup shows. `names` gives each uid its printed name
// ("#12 Ada Park"); a placed uid without one prints as "Unnamed".
struct LineupPrint {
  QString teamName;
  const LineupTemplate* lineupTemplate = nullptr;
  std::map<QString, QString> assignments;
  std::map<QString, QString> names;
  TeamEvent event;
  core::DateTime printedAt;
};

// US Letter turned landscape with 36-point margins: a title block, a rule,
// then each group's units as rows of slot cells, flowing onto as many pages
// as they need, each with its footer.
pdf::Document layOutLineupPdf(const LineupPrint& print);
// The laid-out document as PDF bytes.
QByteArray lineupPdfBytes(const LineupPrint& print);

// "lines-practice-at-rink-2-2026-03-07.pdf": the template title, the event
// title reduced to a-z, 0-9 and single dashes ("game" when nothing is left)
// and the start's local date. Nothing else reaches the name.
QString lineupPdfFileName(const LineupTemplate& lineupTemplate, const TeamEvent& event);

// The cell width of a row of `count` cells 10 points apart in `available`
// points, at most 232; a row of no cells counts as one.
double pdfCellWidth(double available, int count);

}  // namespace qv::schedule

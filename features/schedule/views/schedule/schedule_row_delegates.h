#pragma once

#include <QPointF>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "features/schedule/state/schedule_rows.h"
#include "features/schedule/views/common/rsvp_control.h"

class QModelIndex;

namespace qv::core::ui {
template <class Record>
class RecordListModel;
}

namespace qv::schedule {

using ScheduleRowModel = core::ui::RecordListModel<ScheduleRow>;
// A model of schedule rows keyed by their event's id.
ScheduleRowModel* newScheduleRowModel();

// The compact event row of the agenda and the past list, painted: the date
// block (weekday over day of the month), the title over the time, location
// and side tags, the tally figure ("3/5", accent while anybody has not
// answered) and a chevron. Rows more than 14 days ahead are drawn at 55 %
// when dimming (the agenda); the last row has room below it for the add
// button.
class CompactEventRowDelegate : public core::ui::PavListDelegate {
 public:
  CompactEventRowDelegate(bool dimFarRows, core::DateTime now, QObject* parent = nullptr);

  static constexpr double kDimmedOpacity = 0.55;
  static constexpr int kSpaceBelowLast = 96;

  bool isDimmed(const ScheduleRow& row) const;

 protected:
  void paintRow(QPainter& painter, const Row& row) const override;
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const override;

 private:
  bool m_dimFarRows;
  core::DateTime m_now;
};

inline constexpr double kUpcomingTableGap = 10;
// The title keeps at least this much of a row before location, then
// availability, make way for it.
inline constexpr double kUpcomingTitleMinWidth = 160;

// The widths of the upcoming table's columns (date, event, location,
// availability, your RSVP) in a row `width` wide less its side padding: the
// answers take the widest they need, date, location and availability a
// share of the row within their bounds, and the event the rest. A column
// that made way for the title is 0 wide.
std::array<double, 5> upcomingTableColumns(const core::AppTheme& theme, double width);

// One painted RSVP answer inside a table row.
struct PaintedRsvpPart {
  RsvpPart part;
  QRectF rect;
};
// The table's RSVP control (pillAndCircles, 34 high, "In") laid out at the
// right of the cell.
std::vector<PaintedRsvpPart> tableRsvpLayout(const core::AppTheme& theme, std::optional<RsvpStatus> status,
                                             const QRectF& cell);

// A row of the upcoming table: time and date, title and type line, the
// location ("-" without one), the tally bar and the RSVP answers; the first
// row's time in the accent colour, the last of more than 4 rows at 60 %.
// An event that has started shows its answer faded and takes none.
class UpcomingTableRowDelegate : public core::ui::PavListDelegate {
 public:
  // The fill of a row's answer pill, given the colour of its answer.
  using PillFill = std::function<QColor(const ScheduleRow&, const QColor&)>;

  explicit UpcomingTableRowDelegate(core::DateTime now, QObject* parent = nullptr);

  void setNow(core::DateTime now) { m_now = now; }
  // Without one, a pill is filled in its answer's colour.
  void setPillFill(PillFill fill) { m_pillFill = std::move(fill); }

  static constexpr double kFadedOpacity = 0.6;

  static bool isFaded(int row, int rowCount) { return rowCount > 4 && row == rowCount - 1; }
  // The answer under the position in a row's rectangle (the view's
  // coordinates), none when the position is elsewhere in the row.
  std::optional<RsvpPart> answerAt(const core::AppTheme& theme, const QModelIndex& index, const QRect& rowRect,
                                   const QPointF& position) const;
  // The answers a row takes, left to right; none once its event started.
  std::vector<RsvpPart> answersOf(const core::AppTheme& theme, const QModelIndex& index, const QRect& rowRect) const;
  // The answer the keyboard stands on (ringed), by row and place from the
  // left; none draws no ring.
  void setKeyAnswer(std::optional<std::pair<int, int>> rowAndPlace) { m_keyAnswer = rowAndPlace; }
  std::optional<std::pair<int, int>> keyAnswer() const { return m_keyAnswer; }
  // The whole title or location under the position when its cell cuts it
  // short, else nothing (the row's tooltip).
  QString cutTextAt(const core::AppTheme& theme, const QModelIndex& index, const QRect& rowRect,
                    const QPointF& position) const;

 protected:
  void paintRow(QPainter& painter, const Row& row) const override;
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const override;

 private:
  std::vector<PaintedRsvpPart> laidOutAnswers(const core::AppTheme& theme, const QModelIndex& index,
                                              const QRectF& inner) const;

  core::DateTime m_now;
  std::optional<std::pair<int, int>> m_keyAnswer;
  PillFill m_pillFill;
};

}  // namespace qv::schedule

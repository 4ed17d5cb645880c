#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/display/figures.h"
#include "features/schedule/state/attendance_rows.h"
#include "features/schedule/state/roster_rows.h"
#include "features/schedule/state/rsvp_tally.h"

namespace qv::schedule {

// A bordered card: the content taking the free width and a chevron; the
// whole card is one tap target.
class EventCardSurface : public core::ui::InkPressable {
 public:
  EventCardSurface(QWidget* content, std::function<void()> tap, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One dot per row, ordered by availability (inYes, maybe, out, noReply; the
// name order kept within one): the jersey number and the display name as
// the tooltip (empty without one).
std::vector<core::ui::AvailabilityDot> availabilityDotsOf(std::vector<RosterRow> rows);
std::vector<core::ui::AvailabilityDot> availabilityDotsOf(std::vector<AttendanceRow> rows);

// What a tally bar and its dots show, as one text: the same text, the same
// view (a KeyedSlot's key).
QString tallyViewKey(const RsvpTally& tally, const std::vector<core::ui::AvailabilityDot>& dots);

}  // namespace qv::schedule

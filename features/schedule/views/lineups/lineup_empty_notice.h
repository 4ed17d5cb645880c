#pragma once

#include <QWidget>
#include <functional>

#include "features/schedule/models/lineup_template.h"

namespace qv::schedule {

// In place of a lineup there is none to show: for staff with the action to
// build one.
class LineupEmptyNotice : public QWidget {
  Q_OBJECT
 public:
  LineupEmptyNotice(const LineupTemplate& lineupTemplate, bool isStaff, std::function<void()> onBuild,
                    QWidget* parent = nullptr);
};

}  // namespace qv::schedule

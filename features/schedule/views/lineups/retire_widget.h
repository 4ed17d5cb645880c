#pragma once

class QWidget;

namespace qv::schedule {

// Takes a view out at once and deletes it when the event being handled is
// over: the click that led to replacing it may still run inside it.
void retireWidget(QWidget* widget);

}  // namespace qv::schedule

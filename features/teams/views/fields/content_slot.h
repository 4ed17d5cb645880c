#pragma once

class QWidget;

namespace qv::teams {

// A holder with no margins whose one child is swapped as data loads.
QWidget* contentSlot(QWidget* parent = nullptr);

// Deletes what `holder` (made by contentSlot) shows and shows `content`
// instead; none leaves it empty.
void replaceSlotContent(QWidget* holder, QWidget* content);

}  // namespace qv::teams

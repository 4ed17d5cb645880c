#pragma once

#include <QString>

#include "core/ui/layout/themed_text.h"

class QLayout;

namespace qv::teams {

// The join pages' content column: at most 520 wide, centred, padded 28 at
// the sides and 8 above and below, scrolling.
QWidget* joinPageColumn(QWidget* content);
// A join page's headline (title) or muted line, wrapping.
core::ui::ThemedText* joinPageText(const QString& words, bool title);
// Shows `content` as the only widget of a join page's body; the content
// before goes later, as it may be running the tap that led here.
void replaceJoinPageBody(QLayout* body, QWidget* content);

}  // namespace qv::teams

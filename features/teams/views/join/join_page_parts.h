#pragma once

#include <QString>

class QWidget;

namespace qv::core::ui {
class ThemedText;
}

namespace qv::teams {

// The join pages' content column: at most 520 wide, centred, padded 28 at
// the sides and 8 above and below, scrolling.
QWidget* joinPageColumn(QWidget* content);
// A join page's headline (title) or muted line, wrapping.
core::ui::ThemedText* joinPageText(const QString& words, bool title);

}  // namespace qv::teams

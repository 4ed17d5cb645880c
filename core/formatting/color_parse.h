#pragma once

#include <QColor>
#include <QString>

namespace qv::core {

// "#10B981" or "10B981" to an opaque colour. The first "#" is removed wherever
// it stands; anything that does not read as hexadecimal gives opaque black;
// bits above the six colour digits (an alpha in front) are ignored.
QColor parseHexColor(const QString& text);

}  // namespace qv::core

#pragma once

#include <QStringList>

namespace qv::core {

// Registers the bundled font files with the font database, once per process.
// Returns the families that are now available (Inter, JetBrains Mono,
// Space Grotesk); a file that fails to load is left out of the list.
QStringList registerAppFonts();

}  // namespace qv::core

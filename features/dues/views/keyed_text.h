#pragma once

#include <QString>

#include "core/ui/layout/themed_text.h"

namespace qv::dues {

// A line of the dues views' text, found by tests under its key.
core::ui::ThemedText* keyedText(const QString& shown, const char* key, core::ui::ThemeTextStyle style);

}  // namespace qv::dues

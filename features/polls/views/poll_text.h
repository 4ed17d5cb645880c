#pragma once

#include <QString>

#include "core/ui/layout/themed_text.h"

namespace qv::polls {

// A line of the poll views' text, found by tests under its key.
core::ui::ThemedText* pollText(const QString& shown, const char* key, core::ui::ThemeTextStyle style, int maxLines = 1);

core::TextStyle pollMuted(const core::AppTheme& theme);

}  // namespace qv::polls

#pragma once

#include <QString>

#include "core/ui/layout/themed_text.h"
#include "features/schedule/models/event_enums.h"

namespace qv::schedule {

// A text of the schedule views, named for tests by its key (none when null).
core::ui::ThemedText* scheduleText(const QString& shown, const char* key, core::ui::ThemeTextStyle style,
                                   int maxLines = 1);

// Styles the schedule views share.
core::TextStyle mutedBody(const core::AppTheme& theme);
core::TextStyle accentEyebrow(const core::AppTheme& theme);
// Games and scrimmages in the accent, practices and pickups in the secondary.
QColor eventTypeColor(const core::AppTheme& theme, EventType type);

}  // namespace qv::schedule

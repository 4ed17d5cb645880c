/*
 * Creates the text widgets of the schedule views and holds the styles and colours they share,
 * computed from the theme passed in.
 */
#include "features/schedule/views/common/schedule_text.h"

#include "core/theme/theme_access.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {

core::ui::ThemedText* scheduleText(const QString& shown, const char* key, core::ui::ThemeTextStyle style,
                                   int maxLines) {
  auto* text = new core::ui::ThemedText(shown, std::move(style), {.maxLines = maxLines});
  // The key is read as Latin-1, so it should be plain ASCII.
  if (key) text->setObjectName(QString::fromLatin1(key));
  return text;
}

core::TextStyle mutedBody(const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }

core::TextStyle accentEyebrow(const core::AppTheme& theme) {
  return core::eyebrowTextStyle(theme.pav, 11, {.color = theme.pav.accent});
}

QColor eventTypeColor(const core::AppTheme& theme, EventType type) {
  // isMatchType decides, so the colour follows the same grouping of types as other code that asks
  // it.
  return isMatchType(type) ? theme.pav.accent : theme.scheme.secondary;
}

}  // namespace qv::schedule

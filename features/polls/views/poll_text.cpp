/*
 * Builds the labels and the muted text style that the poll views share, with colours and fonts
 * taken from the theme.
 */
#include "features/polls/views/poll_text.h"

#include <utility>

namespace qv::polls {

core::ui::ThemedText* pollText(const QString& shown, const char* key, core::ui::ThemeTextStyle style, int maxLines) {
  auto* label = new core::ui::ThemedText(shown, std::move(style), {.maxLines = maxLines});
  label->setObjectName(QString::fromLatin1(key));
  // Ignored lets a long text give way to its row; callers that need the full width set Fixed
  // afterwards.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

core::TextStyle pollMuted(const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); }

}  // namespace qv::polls

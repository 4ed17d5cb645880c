/*
 * Stacks two single-line themed labels, title over message, in a widget that does not grow taller
 * than its content. Both labels come from `line`, and their object names let tests find them.
 */
#include "features/teams/views/common/hq_card_placeholder.h"

#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"

namespace qv::teams {

namespace {

namespace ui = core::ui;

// The label is created without a parent; adding it to the layout hands its ownership to the
// placeholder.
ui::ThemedText* line(const QString& shown, const char* key, ui::ThemeTextStyle style) {
  auto* label = new ui::ThemedText(shown, std::move(style), {.maxLines = 1});
  label->setObjectName(QString::fromLatin1(key));
  return label;
}

}  // namespace

HqCardPlaceholder::HqCardPlaceholder(const QString& title, const QString& message, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hq_card_placeholder"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(line(title, "hq_placeholder_title", [](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 11, {.color = theme.pav.muted});
  }));
  layout->addWidget(line(message, "hq_placeholder_message",
                         [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }));
  // With a Maximum vertical policy the size hint is the upper limit, so spare height in the card
  // goes elsewhere.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

}  // namespace qv::teams

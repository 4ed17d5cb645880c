/*
 * Lays out what the join pages share: a centred scrolling column, themed text and the swap of one
 * body for the next.
 */
#include "features/teams/views/join/join_page_parts.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QWidget>

#include "core/theme/app_theme.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {
constexpr int kColumnWidth = 520;
}

QWidget* joinPageColumn(QWidget* content) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(28, 8, 28, 8);
  row->addStretch();
  content->setMaximumWidth(kColumnWidth);
  // The content takes the width up to its maximum and the stretches share the rest: a holder 600
  // wide has 544 inside its margins, leaving 24, or 12 a side.
  row->addWidget(content, 100);
  row->addStretch();
  return ui::makeVerticalScrollArea(holder);
}

ui::ThemedText* joinPageText(const QString& words, bool title) {
  return new ui::ThemedText(words,
                            [title](const core::AppTheme& theme) {
                              return title ? theme.text.headlineSmall
                                           : theme.text.bodyMedium.withColor(theme.pav.muted);
                            },
                            {.maxLines = 0});
}

void replaceJoinPageBody(QLayout* body, QWidget* content) {
  core::ui::clearLayout(body);
  body->addWidget(content);
  // A widget added under an already visible parent is not shown at once, so it is shown here.
  content->show();
}

}  // namespace qv::teams

/*
 * Builds a fixed column of widgets from a shared lineup: a header, the rows or a line saying there
 * are none, and a button that leads to the full lineup. The content is laid out once in the
 * constructor and isn't rebuilt later. The team and the card are kept because the button needs
 * their ids when it is pressed.
 */
#include "features/schedule/views/lineups/lineup_chat_card.h"

#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr int kCardMaxWidth = 420;

}  // namespace

// Both arguments are moved into the members, so the body has to read m_card; the parameter no
// longer holds the content.
LineupChatCard::LineupChatCard(QString teamId, LineupCard card, QWidget* parent)
    : QWidget(parent), m_teamId(std::move(teamId)), m_card(std::move(card)) {
  setObjectName(QStringLiteral("lineup_chat_card"));
  setMaximumWidth(kCardMaxWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  // Created without a parent; adding it to the column, which is already installed on the card,
  // makes the card its owner. The row widgets below work the same way.
  auto* header = new QWidget;
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(0, 0, 0, 0);
  headerLine->setSpacing(6);
  headerLine->addWidget(new ui::ThemedIcon(QStringLiteral("view_quilt"), 16,
                                           [](const core::AppTheme& theme) { return theme.scheme.onSurfaceVariant; }),
                        0, Qt::AlignTop);
  headerLine->addWidget(new ui::ThemedText(m_card.header,
                                           [](const core::AppTheme& theme) {
                                             return core::eyebrowTextStyle(theme.pav, 10.5,
                                                                           {.color = theme.scheme.onSurfaceVariant});
                                           },
                                           {.maxLines = 2}),
                        1);
  column->addWidget(header);

  const auto body = [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurface); };
  // An empty card gets this line in place of rows, and the loop below then adds nothing. The
  // hairline and the button follow in either case.
  if (m_card.rows.isEmpty()) {
    column->addWidget(new ui::ThemedText(QStringLiteral("Nothing assigned yet."), body));
  }
  for (const LineupCardRow& row : m_card.rows) {
    auto* line = new QWidget;
    auto* cells = new QHBoxLayout(line);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(4);
    // The style function is copied into the lambda, since the local one is gone once the
    // constructor returns and the text may ask for its style later.
    cells->addWidget(
        new ui::ThemedText(row.label, [body](const core::AppTheme& theme) { return body(theme).withWeight(700); }));
    cells->addWidget(new ui::ThemedText(row.text, body, {.maxLines = 0}), 1);
    column->addWidget(line);
  }
  column->addWidget(new ui::PavHairline);
  column->addWidget(new ui::PavTextButton(QStringLiteral("View full lines"), [this] { openFullLines(); },
                                          {.key = QStringLiteral("lineup_view_full"),
                                           .icon = QStringLiteral("arrow_forward"),
                                           .alignment = ui::PavContentAlignment::start,
                                           .fullWidth = true,
                                           .padding = 0}));
}

void LineupChatCard::openFullLines() {
  platform::router::Router* router = platform::router::routerOf(this);
  // Outside a router there is nowhere to go, so a press does nothing.
  if (!router) return;
  router->pushNamed(QStringLiteral("event-detail"),
                    {{QStringLiteral("teamId"), m_teamId},
                     {QStringLiteral("seasonId"), m_card.seasonId},
                     {QStringLiteral("eventId"), m_card.eventId}},
                    {{QStringLiteral("tab"), QStringLiteral("lines")}});
}

}  // namespace qv::schedule

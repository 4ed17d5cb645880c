/*
 * Lays out a player's own balance as one scrolling column: the tab bar, the balance card, the open
 * requests still owed, those paid, and a closing note. The constructor does all the work: it sorts
 * the shares into two lists, turns each non-empty one into a headed section of cards, and wraps
 * the column in a scroll area. The cards and headings are also kept in fields for the accessors,
 * while the widgets themselves belong to the layout's parents.
 */
#include "features/dues/views/my_balance_tab.h"

#include <QBoxLayout>
#include <QScrollArea>

#include "core/theme/app_theme.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/dues/views/balance_card.h"
#include "features/dues/views/request_share_card.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;

constexpr int kCardGap = 10;
constexpr int kBottomRoom = 96;

}  // namespace

// Without a row the card gets a null balance and both sections are left out, but the card and the
// note still appear.
MyBalanceTab::MyBalanceTab(QWidget* tabBar, const std::optional<MemberBalance>& row, bool wide,
                           MyBalanceActions actions, QWidget* parent)
    : QWidget(parent), m_card(new BalanceCard(row ? &*row : nullptr, actions.paid)) {
  setObjectName(QStringLiteral("my_balance_tab"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  const int side = wide ? 32 : 20;
  column->setContentsMargins(side, 16, side, kBottomRoom);
  column->setSpacing(0);
  // Adding the bar to this layout moves it under the content widget, so it scrolls with the rest
  // and is destroyed with it.
  if (tabBar) column->addWidget(tabBar, 0, Qt::AlignLeft);
  column->addSpacing(18);
  column->addWidget(m_card);

  std::vector<RequestShare> owing;
  std::vector<RequestShare> paid;
  if (row) {
    for (const RequestShare& share : row->shares) {
      // Closed requests are in neither section, even when something on them is unpaid.
      if (!share.request.isOpen()) continue;
      (shareOwedCents(share) >= 1 ? owing : paid).push_back(share);
    }
  }
  // Capturing by reference is fine only because the lambda is called within this constructor and
  // not stored.
  const auto section = [&](const QString& title, const std::vector<RequestShare>& shares, bool payable,
                           std::vector<RequestShareCard*>& cards) {
    if (shares.empty()) return;
    const QString heading = title + QString::number(shares.size());
    m_sections << heading;
    column->addSpacing(24);
    column->addWidget(new ui::PavSectionHeader(heading));
    for (const RequestShare& share : shares) {
      RequestShareCardActions cardActions;
      // This one is stored by the card, so it holds copies of the callback and the share; the
      // vectors are gone once the constructor returns. Paid cards, and owing ones without a
      // callback, get no record action.
      if (payable && actions.payShare) cardActions.record = [pay = actions.payShare, share] { pay(share); };
      auto* card = new RequestShareCard(share, false, {}, std::move(cardActions));
      card->setMaximumWidth(520);
      cards.push_back(card);
      column->addSpacing(kCardGap);
      column->addWidget(card);
    }
  };
  // The calls set the order on screen and in m_sections. Two owing shares give the heading "What
  // you owe · 2".
  section(QStringLiteral("What you owe · "), owing, true, m_owing);
  section(QStringLiteral("Paid · "), paid, false, m_paid);

  column->addSpacing(24);
  column->addWidget(new ui::ThemedText(
      QStringLiteral("Only your manager sees who has paid. Paying everything at once? Record the full amount and "
                     "it's applied to each due date in order."),
      [](const core::AppTheme& theme) {
        core::TextStyle style = theme.text.bodySmall.withColor(theme.pav.duesNotSent);
        style.height = 1.5;
        return style;
      },
      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false}));
  // Takes up the spare height, so short content stays at the top.
  column->addStretch();

  QScrollArea* scroll = ui::makeVerticalScrollArea(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

}  // namespace qv::dues

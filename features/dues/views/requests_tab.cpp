/*
 * Builds the narrow Requests tab: cards for the open requests, then the roster of the picked one
 * with its progress, nudge and close buttons. The constructor of RequestsTab creates the whole
 * widget tree from the rows it is given and has no way to update it, so new data or another pick
 * means a new tab. Cards and roster rows copy their texts and report taps through the callbacks
 * handed in; an absent callback leaves a row or card without an action. The money comes from the
 * ledger queries, in cents, and is formatted here.
 */
#include "features/dues/views/requests_tab.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/dues/models/ledger_queries.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/history_views.h"
#include "features/dues/views/member_rows.h"
#include "features/dues/views/request_share_card.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr double kOpenCardRadius = 12;
// Room below the last row, so that it can be scrolled clear of the add button that the payments
// screen floats over its lower right corner.
constexpr int kRequestsBottomRoom = 96;
constexpr ui::TextLayoutOptions kTwoLineTitle{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2, .elide = true};

// Statuses that ask nothing of the manager now; roster rows mute the name and label for them.
bool quietStatus(DuesStatus status) { return status == DuesStatus::paid || status == DuesStatus::notSent; }

}  // namespace

// A share counts from one owed cent, so a settled share adds nothing. With 4000 cents due from
// each of two members, who paid 4000 and 1000, the result is 1.
int unpaidShareCount(const RequestRow& row) {
  int unpaid = 0;
  for (const auto& [share, member] : row.pairs) unpaid += shareOwedCents(share) >= 1 ? 1 : 0;
  return unpaid;
}

QString openRequestEyebrow(const RequestRow& row) {
  // The summary is upper-cased before the overdue part is added, which is already in capitals. Two
  // shares of $40 due Mar 1, with $50 paid in all by Mar 10, give "$40 PER PLAYER · DUE MAR 1 ·
  // $30 OVERDUE".
  QString eyebrow = requestAmountSummary(row.request).toUpper();
  const qint64 overdue = requestOverdueCents(row);
  if (overdue >= 1) eyebrow += QStringLiteral(" · ") + formatCents(overdue) + QStringLiteral(" OVERDUE");
  return eyebrow;
}

// Both stored texts come from the whole row, not from one share: payments of 4000 and 1000 cents
// on two shares of 4000 give "$50 / $80" and "1/2 paid". The same paid and billed sums feed the
// separate labels and the bar below.
OpenRequestCard::OpenRequestCard(const RequestRow& row, bool picked, std::function<void()> tap, QWidget* parent)
    : InkPressable(parent),
      m_figures(formatCents(requestPaidCents(row)) + QStringLiteral(" / ") + formatCents(requestBilledCents(row))),
      m_paidCount(QStringLiteral("%1/%2 paid").arg(settledShareCount(row)).arg(row.pairs.size())) {
  setObjectName(QStringLiteral("open_request_card"));
  setSelected(picked);
  setAction(std::move(tap));
  setAccessibleName(row.request.title);
  // The action has to be set before this test. A card without a tap keeps the normal cursor.
  if (hasAction()) setCursor(Qt::PointingHandCursor);
  const qint64 billed = requestBilledCents(row);
  const bool overdue = requestOverdueCents(row) >= 1;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(new ui::ThemedText(
                     row.request.title,
                     [](const core::AppTheme& theme) { return theme.text.titleSmall.withSize(15.5); }, kTwoLineTitle),
                 1);
  top->addWidget(new ui::ThemedText(formatCents(requestPaidCents(row)),
                                    [](const core::AppTheme& theme) {
                                      return core::monoTextStyle(theme.pav, 14, {.color = theme.scheme.onSurface});
                                    }),
                 0, Qt::AlignTop);
  top->addWidget(new ui::ThemedText(QStringLiteral(" / ") + formatCents(billed),
                                    [](const core::AppTheme& theme) {
                                      return core::monoTextStyle(theme.pav, 10.5, {.color = theme.pav.muted});
                                    }),
                 0, Qt::AlignTop);
  column->addLayout(top);
  column->addSpacing(5);
  column->addWidget(new ui::ThemedText(
      openRequestEyebrow(row),
      [overdue, picked](const core::AppTheme& theme) {
        // Overdue wins over picked, so a late request keeps its warning colour when it is
        // selected.
        const QColor color = overdue ? theme.pav.duesLate : picked ? theme.pav.duesDue : theme.pav.faint;
        return core::eyebrowTextStyle(theme.pav, 10, {.color = color, .spacingFactor = 0.1});
      },
      kTwoLineTitle));
  column->addSpacing(9);
  auto* progress = new QHBoxLayout;
  progress->setSpacing(10);
  // A request with nobody on it bills nothing, and the test avoids dividing by zero. Otherwise
  // 5000 of 8000 cents gives 0.625.
  const double fraction = billed > 0 ? static_cast<double>(requestPaidCents(row)) / static_cast<double>(billed) : 0.0;
  progress->addWidget(
      new ui::PavProgressBar(fraction, {.fillColor = [](const core::AppTheme& theme) { return theme.pav.duesPaid; },
                                        .height = 4,
                                        .unfilledOpacity = 0.12}),
      1, Qt::AlignVCenter);
  progress->addWidget(new ui::ThemedText(m_paidCount, [](const core::AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 11, {.color = theme.pav.muted});
  }));
  column->addLayout(progress);
}

void OpenRequestCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool picked = isSelected();
  const double border = picked ? 1.5 : 1;
  QPainterPath shape;
  // A pen is centred on its path, so the outline is pulled in by half its width: 0.75 for the 1.5
  // border of a picked card. Without this the outer half of the stroke would be clipped at the
  // widget's edge.
  const double inset = border / 2;
  shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kOpenCardRadius, kOpenCardRadius);
  // The order matters: the tint lies at the bottom, the state layer over it, and the border is
  // drawn last so that neither covers it.
  if (picked) painter.fillPath(shape, ui::withOpacity(theme.pav.duesPaid, 0.05));
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  painter.setPen(QPen(picked ? ui::withOpacity(theme.pav.duesPaid, 0.35) : theme.pav.rule, border));
  painter.drawPath(shape);
}

// The label is fixed here from the share. Whether the row then opens the member or adds them is up
// to the tap the caller passes.
RequestRosterRow::RequestRosterRow(const QString& name, const std::optional<RequestShare>& share,
                                   std::function<void()> tap, QWidget* parent)
    : InkPressable(parent),
      m_label(share ? shareStatusLabel(*share) : QStringLiteral("NOT ON THIS REQUEST · TAP TO ADD")) {
  setAction(std::move(tap));
  setAccessibleName(name);
  if (hasAction()) setCursor(Qt::PointingHandCursor);
  // A member without a share borrows the notSent status, which gives them its icon and the muted
  // colours.
  const DuesStatus status = share ? shareStatus(*share) : DuesStatus::notSent;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 11, 0, 11);
  row->setSpacing(12);
  row->addWidget(new ui::ThemedIcon(duesStatusIcon(status), 19,
                                    [status](const core::AppTheme& theme) { return duesStatusColor(status, theme); }));
  auto* names = new QVBoxLayout;
  names->setSpacing(3);
  names->addWidget(new ui::ThemedText(
      name,
      [status](const core::AppTheme& theme) {
        return theme.text.bodyLarge.withSize(15).withColor(quietStatus(status) ? theme.pav.muted
                                                                               : theme.scheme.onSurface);
      },
      kTwoLineTitle));
  names->addWidget(new ui::ThemedText(m_label, [status](const core::AppTheme& theme) {
    // A paid share's label is as quiet as a notSent one, while its icon above still uses the
    // colour of its own status.
    const QColor color = quietStatus(status) ? theme.pav.duesNotSent : duesStatusColor(status, theme);
    return core::eyebrowTextStyle(theme.pav, 10.5, {.color = color, .spacingFactor = 0.1});
  }));
  row->addLayout(names, 1);
  // Without a share there is nothing paid or due, so the money labels are left out rather than
  // shown as $0.
  if (share) {
    row->addWidget(new ui::ThemedText(formatCents(sharePaidCents(*share)), [status](const core::AppTheme& theme) {
      return core::monoTextStyle(theme.pav, 14,
                                 {.color = status == DuesStatus::paid ? theme.pav.faint : theme.pav.muted});
    }));
    row->addWidget(new ui::ThemedText(
        QStringLiteral(" / ") + formatCents(shareDueCents(*share)),
        [](const core::AppTheme& theme) { return core::monoTextStyle(theme.pav, 11, {.color = theme.pav.faint}); }));
  }
}

void RequestRosterRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  // The dividing line is the bottom pixel row of the widget itself, painted after the state layer
  // so that it stays visible over it.
  painter.fillRect(QRectF(0, height() - 1, width(), 1), theme.pav.rule);
}

// The card is returned without a parent; the layout the caller adds it to takes it over. The wide
// payments page uses it too.
QWidget* allCaughtUpCard(std::function<void()> newRequest) {
  auto* add = new ui::PavButton(QStringLiteral("New request"), std::move(newRequest),
                                {.key = QStringLiteral("all_caught_up_new_request"), .icon = QStringLiteral("add")});
  return new ui::EmptyStateCard(QStringLiteral("All caught up."),
                                QStringLiteral("Every request is paid or closed. Past ones are under History."),
                                {.actions = {add}});
}

// `picked` decides between the two forms of the tab: without it the caught-up card is shown and
// openRows is not read. Callers should therefore pass a picked row whenever a request is open, as
// pickedOpenRow does.
RequestsTab::RequestsTab(QWidget* tabBar, const std::vector<RequestRow>& openRows,
                         const std::optional<RequestRow>& picked, const std::vector<MemberBalance>& members,
                         RequestsTabActions actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("requests_tab"));
  // Everything goes into this inner widget, which becomes the scroll area's content at the end.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 16, 20, kRequestsBottomRoom);
  column->setSpacing(0);
  if (tabBar) column->addWidget(tabBar, 0, Qt::AlignLeft);
  if (!picked) {
    column->addSpacing(40);
    column->addWidget(allCaughtUpCard(actions.newRequest));
  } else {
    column->addSpacing(20);
    column->addWidget(new ui::PavSectionHeader(QStringLiteral("Open requests · %1").arg(openRows.size())));
    for (const RequestRow& row : openRows) {
      std::function<void()> tap;
      // A request without an id cannot be named to the screen, so its card gets no tap. The id is
      // copied because the row may be gone by the time of the click.
      if (row.request.id && actions.pick) tap = [pick = actions.pick, id = *row.request.id] { pick(id); };
      auto* card = new OpenRequestCard(row, row.request.id == picked->request.id, std::move(tap));
      // The list only points at the cards; the widget tree owns them. The same holds for m_roster.
      m_cards.push_back(card);
      column->addSpacing(9);
      column->addWidget(card);
    }
    const int unpaid = unpaidShareCount(*picked);
    // When nobody owes anything, or the screen gives no nudge action, m_nudge stays null and the
    // heading below is built without a button.
    if (unpaid >= 1 && actions.nudge) {
      m_nudge = new ui::PavButton(
          QStringLiteral("Nudge %1").arg(unpaid), actions.nudge,
          {.key = QStringLiteral("nudge_button"), .tier = ui::PavPillTier::outlined, .height = 28, .fontSize = 12.5});
    }
    column->addSpacing(24);
    column->addWidget(
        new ui::PavSectionHeader(picked->request.title + QStringLiteral(" · roster"), {.trailing = m_nudge}));
    column->addSpacing(8);
    column->addWidget(new CollectedProgressStrip(requestPaidCents(*picked), requestBilledCents(*picked)));
    column->addSpacing(6);
    const auto open = actions.openMember;
    // Members with a share come first, in the order of the row's pairs. Each tap copies the member
    // and the share, since `picked` is a reference held only during construction.
    for (const auto& [share, member] : picked->pairs) {
      std::function<void()> tap;
      if (open) tap = [open, member, share] { open(member, share); };
      auto* line = new RequestRosterRow(member.name, share, std::move(tap));
      m_roster.push_back(line);
      column->addWidget(line);
    }
    // A second pass appends the members whose own list of missed requests names the picked one.
    // The match is by id, and a request without an id matches nobody.
    for (const MemberBalance& member : members) {
      const bool notOn = std::any_of(
          member.notOnRequests.begin(), member.notOnRequests.end(),
          [&picked](const PaymentRequest& request) { return request.id && request.id == picked->request.id; });
      if (!notOn) continue;
      std::function<void()> tap;
      // The empty share is the signal that this member is to be added to the request, not opened.
      if (open) tap = [open, member] { open(member, std::nullopt); };
      auto* line = new RequestRosterRow(member.name, std::nullopt, std::move(tap));
      m_roster.push_back(line);
      column->addWidget(line);
    }
    column->addSpacing(16);
    // Closing is offered for a picked request whether or not anyone still owes on it.
    m_close = new ui::PavTextButton(QStringLiteral("Close request"), actions.close,
                                    {.key = QStringLiteral("close_request_button"),
                                     .icon = QStringLiteral("lock"),
                                     .height = 52,
                                     .fontSize = 14.5,
                                     .fullWidth = true});
    column->addWidget(m_close);
  }
  // Takes up the spare height, so that a short list stays at the top instead of spreading out.
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ui::makeVerticalScrollArea(content));
}

}  // namespace qv::dues

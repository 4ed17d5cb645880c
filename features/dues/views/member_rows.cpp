/*
 * Builds the small rows that show who owes what: a member's balance line, a request the member is
 * not on, a coming-up date and the list of those who did not pay. Each constructor works out its
 * texts from the ledger data once and lays out child widgets, so new data needs a new row. Colours
 * are handed over as functions of the theme, while the paintEvent overrides draw just the rules,
 * frames and press feedback behind the children. Taps arrive as std::function values, and an empty
 * one makes a row that cannot be tapped.
 */
#include "features/dues/views/member_rows.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/views/request_share_card.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr ui::TextLayoutOptions kUpToTwoLines{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2, .elide = true};
constexpr double kNotOnRadius = 14;
constexpr double kUnpaidRadius = 10;

// Paid and not sent ask nothing of the reader, so their rows are toned down; due and late keep
// stronger colours.
bool isQuiet(DuesStatus status) { return status == DuesStatus::paid || status == DuesStatus::notSent; }

// Neutral for paid and not sent, else the status's own colour.
QColor labelColor(DuesStatus status, const core::AppTheme& theme) {
  return isQuiet(status) ? theme.pav.duesNotSent : duesStatusColor(status, theme);
}

}  // namespace

// The names returned are icon names for ThemedIcon, so a new status needs one the icon set knows.
QString duesStatusIcon(DuesStatus status) {
  switch (status) {
    case DuesStatus::paid: return QStringLiteral("check_circle");
    case DuesStatus::due: return QStringLiteral("schedule");
    case DuesStatus::late: return QStringLiteral("error");
    case DuesStatus::notSent: return QStringLiteral("radio_button_unchecked");
  }
  // Reached only by a value outside the four cases. With no default in the switch, compilers can
  // warn when a status is added but not handled here.
  return {};
}

// Status, owed and paid amounts all come from the same member value, and the texts kept in fields
// are the ones shown, so the accessors report what is on screen.
MemberBalanceRow::MemberBalanceRow(const MemberBalance& member, std::function<void()> tap, QWidget* parent)
    : InkPressable(parent) {
  const DuesStatus status = memberDuesStatus(member);
  const qint64 owed = memberOwedCents(member);
  m_name = member.name + (member.isFormer ? QStringLiteral(" (left)") : QString());
  // One cent is enough to count as owing: with 4499 of 4500 paid, owed is 1 and the row reads
  // "$0.01" over "OWES". With all 4500 paid, owed is 0 and it reads "$45" over "PAID". The caption
  // below tests the same condition, and the two must change together.
  m_amount = formatCents(owed >= 1 ? owed : memberPaidCents(member));
  m_caption = owed >= 1 ? QStringLiteral("OWES") : QStringLiteral("PAID");
  setObjectName(QStringLiteral("member_row_") + member.uid);
  setAccessibleName(m_name);
  // The action has to be set before hasAction() is asked, or the hand cursor would not appear on a
  // row that can be tapped.
  setAction(std::move(tap));
  if (hasAction()) setCursor(Qt::PointingHandCursor);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 12, 0, 12);
  row->setSpacing(12);
  // The icon uses the status's own colour even for paid, unlike the label, which goes through
  // labelColor() and turns neutral.
  row->addWidget(new ui::ThemedIcon(duesStatusIcon(status), 19,
                                    [status](const core::AppTheme& theme) { return duesStatusColor(status, theme); }));
  auto* names = new QVBoxLayout;
  names->setSpacing(3);
  // The lambdas capture status by value because they are kept by the child widgets and outlive
  // this constructor's locals.
  names->addWidget(new ui::ThemedText(m_name, [status](const core::AppTheme& theme) {
    return theme.text.bodyLarge.withSize(15).withColor(isQuiet(status) ? theme.pav.muted : theme.scheme.onSurface);
  }));
  names->addWidget(new ui::ThemedText(
      memberStatusLabel(member),
      [status](const core::AppTheme& theme) {
        return core::eyebrowTextStyle(theme.pav, 10.5, {.color = labelColor(status, theme), .spacingFactor = 0.1});
      },
      kUpToTwoLines));
  // The stretch of 1 gives the names the spare width, which keeps the figures and the chevron at
  // the right edge.
  row->addLayout(names, 1);
  auto* figures = new QVBoxLayout;
  figures->setSpacing(2);
  auto* amount = new ui::ThemedText(m_amount,
                                    [status](const core::AppTheme& theme) {
                                      // Late is tested first and takes the warning colour, paid
                                      // and not sent go faint, and what remains, due, gets the
                                      // normal text colour.
                                      const QColor color = status == DuesStatus::late ? theme.pav.duesLate
                                                           : isQuiet(status)          ? theme.pav.faint
                                                                                      : theme.scheme.onSurface;
                                      return core::monoTextStyle(theme.pav, 15, {.color = color});
                                    },
                                    {.alignment = Qt::AlignRight | Qt::AlignVCenter});
  figures->addWidget(amount, 0, Qt::AlignRight);
  figures->addWidget(new ui::ThemedText(m_caption,
                                        [](const core::AppTheme& theme) {
                                          return core::eyebrowTextStyle(
                                              theme.pav, 8.5, {.color = theme.pav.duesNotSent, .spacingFactor = 0.1});
                                        }),
                     0, Qt::AlignRight);
  row->addLayout(figures);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("chevron_right"), 18,
                                    [](const core::AppTheme& theme) { return theme.pav.duesNotSent; }));
}

// The rule is painted after the state layer so that press feedback does not tint it. It fills the
// bottom pixel row: at a height of 60 it covers y from 59 to 60. Children are painted later, on
// top of both.
void MemberBalanceRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), theme.pav.rule);
}

// The button is made in the initialiser list without a parent; adding it to the row's layout at
// the end of the constructor makes this widget its owner. An empty add still gives a button, one
// without an action.
NotOnRequestRow::NotOnRequestRow(const PaymentRequest& request, std::function<void()> add, QWidget* parent)
    : QWidget(parent),
      m_add(new ui::PavButton(QStringLiteral("Add"), std::move(add),
                              {.key = QStringLiteral("not_on_request_add"),
                               .tier = ui::PavPillTier::outlined,
                               .height = 32,
                               .fontSize = 12.5})) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 12, 12);
  row->setSpacing(12);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("radio_button_unchecked"), 16,
                                    [](const core::AppTheme& theme) { return theme.pav.duesNotSent; }));
  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  column->addWidget(new ui::ThemedText(
      request.title,
      [](const core::AppTheme& theme) { return theme.text.bodyMedium.withSize(14).withColor(theme.pav.muted); },
      kUpToTwoLines));
  column->addWidget(new ui::ThemedText(
      QStringLiteral("NOT ON THIS REQUEST · ") + formatCents(request.amountCents), [](const core::AppTheme& theme) {
        return core::eyebrowTextStyle(theme.pav, 9.5, {.color = theme.pav.faint, .spacingFactor = 0.08});
      }));
  row->addLayout(column, 1);
  row->addWidget(m_add);
}

void NotOnRequestRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(core::pavThemeOf(this).rule, 1));
  // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the whole stroke
  // inside the widget. At a width of 300 the outline runs from 0.5 to 299.5; without the inset,
  // half of the line would be clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kNotOnRadius, kNotOnRadius);
}

// Only a count of exactly 1 takes the singular, so 0 reads "0 players".
QString comingUpLine(const UpcomingDue& due) {
  return QStringLiteral("%1 from %2 %3")
      .arg(formatCents(due.amountCents))
      .arg(due.playerCount)
      .arg(due.playerCount == 1 ? QStringLiteral("player") : QStringLiteral("players"));
}

ComingUpRow::ComingUpRow(const UpcomingDue& due, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 10);
  row->setSpacing(0);
  auto* day = new ui::ThemedText(core::formatMonthDayUpper(due.date), [](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10.5, {.color = theme.pav.duesDue, .spacingFactor = 0.08});
  });
  // A fixed width, whatever the date's text, makes the second column start at the same x in rows
  // stacked under each other.
  day->setFixedWidth(56);
  row->addWidget(day, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(new ui::ThemedText(comingUpLine(due),
                                       [](const core::AppTheme& theme) { return theme.text.bodyMedium.withSize(13); }));
  column->addWidget(new ui::ThemedText(
      due.requestTitles.join(QStringLiteral(", ")),
      [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.faint); }, kUpToTwoLines));
  row->addLayout(column, 1);
}

// Works from the share's due amount, which can differ from the request's own: a share raised to
// 6000 with 1000 paid gives 5000, "$50 UNPAID". The lower bound of 0 keeps an overpaid share from
// showing a negative amount: due 4500 and paid 5000 gives 0, not -500.
QString unpaidLabel(const RequestShare& share) {
  const qint64 unpaid = std::max<qint64>(0, shareDueCents(share) - sharePaidCents(share));
  return formatCents(unpaid) + QStringLiteral(" UNPAID");
}

namespace {

// One line of the unpaid list: a tap target when the list has an action.
class UnpaidLine : public ui::InkPressable {
 public:
  // The pair is read only while constructing; the tap carries its own copy. As in
  // MemberBalanceRow, the action must be set before the cursor is chosen.
  UnpaidLine(const SharePair& pair, std::function<void()> tap) {
    setAction(std::move(tap));
    if (hasAction()) setCursor(Qt::PointingHandCursor);
    setAccessibleName(pair.second.name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(10);
    row->addWidget(new ui::ThemedIcon(QStringLiteral("cancel"), 16,
                                      [](const core::AppTheme& theme) { return theme.pav.duesLate; }));
    row->addWidget(new ui::ThemedText(
                       pair.second.name, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withSize(13); },
                       kUpToTwoLines),
                   1);
    row->addWidget(new ui::ThemedText(unpaidLabel(pair.first), [](const core::AppTheme& theme) {
      return core::monoTextStyle(theme.pav, 10.5, {.color = theme.pav.duesLate});
    }));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintStateLayer(painter, shape, core::themeOf(this).scheme.onSurface);
  }
};

}  // namespace

// m_lines counts the lines as they are added. During the loop it tells whether a line is the
// first, and afterwards it serves lineCount() and paintEvent().
UnpaidList::UnpaidList(std::vector<SharePair> pairs, std::function<void(const SharePair&)> action, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  // One pixel on each side leaves the frame visible, since children are painted over what this
  // widget draws. An empty list has no frame and so needs no margin.
  column->setContentsMargins(pairs.empty() ? 0 : 1, pairs.empty() ? 0 : 1, pairs.empty() ? 0 : 1,
                             pairs.empty() ? 0 : 1);
  column->setSpacing(0);
  for (const SharePair& pair : pairs) {
    // The hairline goes before each line but the first, so three lines get two rules and none lies
    // against the frame.
    if (m_lines > 0) column->addWidget(new ui::PavHairline);
    std::function<void()> tap;
    // Both are captured by copy because the loop's reference and the vector end with the
    // constructor. Without an action the tap stays empty: wrapping an empty function would make
    // the line look tappable, and calling it would throw std::bad_function_call.
    if (action) tap = [action, pair] { action(pair); };
    column->addWidget(new UnpaidLine(pair, std::move(tap)));
    ++m_lines;
  }
  // Pins both minimum and maximum height to 0, so a surrounding layout gives an empty list no
  // height.
  if (pairs.empty()) setFixedHeight(0);
}

void UnpaidList::paintEvent(QPaintEvent*) {
  // Without this an empty list would still try to draw its frame.
  if (m_lines == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(core::pavThemeOf(this).rule, 1));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kUnpaidRadius, kUnpaidRadius);
}

}  // namespace qv::dues

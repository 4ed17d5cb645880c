/*
 * Shows a payment plan as count pills, cadence pills and a framed schedule of rows, and passes
 * taps on through the callbacks in m_actions. A tap changes nothing here by itself: the display
 * moves on when the owner answers with setPlan. That call stores the plan, selects the matching
 * pills, rewrites the summary and builds the rows again, so everything shown comes from m_plan.
 */
#include "features/dues/views/editors/installment_plan_editor.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/records/enum_names.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/dues/views/editors/sheet_parts.h"

namespace qv::dues {

namespace ui = core::ui;
using core::formatCents;

namespace {

constexpr int kRowHeight = 48;
constexpr double kNumberColumn = 26;
constexpr double kRowPadding = 14;
constexpr double kIconSize = 16;
constexpr double kBoxRadius = 12;

// There is no default case, so a compiler that warns about switches can point out a cadence added
// later. A value outside the enum gets an empty label.
QString cadenceLabel(InstallmentCadence cadence) {
  switch (cadence) {
    case InstallmentCadence::weekly: return QStringLiteral("Weekly");
    case InstallmentCadence::biweekly: return QStringLiteral("Every 2 weeks");
    case InstallmentCadence::monthly: return QStringLiteral("Monthly");
  }
  return {};
}

// The schedule's frame: a rule-coloured border around the rows.
class ScheduleBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(core::pavThemeOf(this).rule, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-pixel pen inside the edge pixels. In a box 100 wide the
    // left stroke covers 0 to 1 and the right one 99 to 100, so the border is neither blurred nor
    // clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
  }
};

}  // namespace

QString installmentPlanSummary(const InstallmentPlanView& plan) {
  // The optional is tested before it is read. A missing amount and one below 1 cent both give the
  // prompt, the same condition under which rebuildRows leaves the rows without a tap.
  if (!plan.amountCents || *plan.amountCents < 1) return QStringLiteral("Enter the total to set up each payment.");
  QString summary = formatCents(*plan.amountCents) + QStringLiteral(" in %1 payments").arg(plan.dates.size());
  if (plan.custom) summary += QStringLiteral(" (custom amounts)");
  return summary + QStringLiteral(". Anyone can pay ahead - it counts toward the next due date.");
}

bool isInstallmentOutOfOrder(const QList<core::DateTime>& dates, int index) {
  // The first payment and an index past the end are not flagged. Equal days are: with days 1, 8, 8
  // index 2 is flagged. Each date is compared with its direct neighbour alone, so days 1, 20, 5,
  // 10 flag index 2 but not index 3, although 10 also falls before 20.
  return index >= 1 && index < dates.size() && !(dates[index - 1] < dates[index]);
}

InstallmentScheduleRow::InstallmentScheduleRow(int number, core::DateTime dueDate, qint64 amountCents, bool outOfOrder,
                                               std::function<void()> action, QWidget* parent)
    : InkPressable(parent), m_number(number), m_dueDate(dueDate), m_amountCents(amountCents), m_outOfOrder(outOfOrder) {
  setObjectName(QStringLiteral("installment_row_%1").arg(number));
  setAction(std::move(action));
  // The row paints its texts instead of holding labels, so assistive tools get them from this
  // name. It is set once, as the row has no setters and a new plan makes new rows.
  setAccessibleName(QStringLiteral("Payment %1, %2, %3").arg(number).arg(dateText(), amountText()));
  // Has to follow setAction, since an empty action must leave the normal cursor.
  if (hasAction()) setCursor(Qt::PointingHandCursor);
}

QString InstallmentScheduleRow::dateText() const { return core::formatWeekdayMonthDay(m_dueDate); }
QString InstallmentScheduleRow::amountText() const { return formatCents(m_amountCents); }

// minimumSizeHint returns the same value, so a layout takes 280 by 48 as the row's least size.
QSize InstallmentScheduleRow::sizeHint() const { return QSize(280, kRowHeight); }

void InstallmentScheduleRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRect(rect());
  // Painted first so that the press and hover tint lies beneath the text and icon.
  paintStateLayer(painter, shape, theme.scheme.onSurface);

  const QRectF line = QRectF(rect()).adjusted(kRowPadding, 0, -kRowPadding, 0);
  const core::TextStyle number = core::monoTextStyle(theme.pav, 12, {.color = theme.pav.faint});
  ui::paintText(painter, QRectF(line.left(), line.top(), kNumberColumn, line.height()), number,
                QString::number(m_number));
  const core::TextStyle amount = core::monoTextStyle(theme.pav, 14, {.color = theme.scheme.onSurface});
  const double amountWidth = ui::measureText(amount, amountText()).width();
  // Placed from the right edge inwards, because the amount's width varies and the date takes what
  // remains. In a row 280 wide with an amount 50 wide, the icon starts at 250, the amount at 188
  // and the date at 40, which leaves the date 136 after the gap of 12.
  const double iconLeft = line.right() - kIconSize;
  const double amountLeft = iconLeft - 12 - amountWidth;
  ui::paintText(painter, QRectF(amountLeft, line.top(), amountWidth + 1, line.height()), amount, amountText());
  core::paintIcon(painter, QRectF(iconLeft, line.center().y() - kIconSize / 2, kIconSize, kIconSize),
                  QStringLiteral("edit_calendar"), theme.pav.faint, kIconSize);
  const core::TextStyle date =
      theme.text.bodyMedium.withSize(14).withColor(m_outOfOrder ? theme.pav.duesLate : theme.scheme.onSurface);
  const double dateLeft = line.left() + kNumberColumn;
  // A wide amount can use up the date's space: at a width of 200 in a 280 row the remainder is 38
  // - 12 - 40 = -14, and the clamp makes it 0.
  ui::paintText(painter, QRectF(dateLeft, line.top(), std::max(0.0, amountLeft - 12 - dateLeft), line.height()), date,
                dateText());
}

// m_box is declared before m_boxRows, which needs it as its parent. All four callbacks are called
// without a check, so the owner must set each one; calling an empty std::function throws.
InstallmentPlanEditor::InstallmentPlanEditor(InstallmentPlanActions actions, QWidget* parent)
    : QWidget(parent),
      m_actions(std::move(actions)),
      m_split(new ui::PavButton(QStringLiteral("Split evenly"), [this] { m_actions.splitEvenly(); },
                                {.key = QStringLiteral("split_evenly_button"),
                                 .tier = ui::PavPillTier::outlined,
                                 .height = 28,
                                 .fontSize = 12.5})),
      m_box(new ScheduleBox),
      m_boxRows(new QVBoxLayout(m_box)),
      m_summary(new ui::ThemedText(
          {}, [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); },
          {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false})) {
  setObjectName(QStringLiteral("installment_plan_editor"));
  std::vector<QWidget*> counts;
  // m_countPills keeps the order of kInstallmentCounts, and setPlan pairs the two by index. The
  // cadence pills below depend on the order of enumValues in the same way.
  for (const int count : kInstallmentCounts) {
    auto* pill = editorPill(QString::number(count), [this, count] { m_actions.countChosen(count); });
    m_countPills.push_back(pill);
    counts.push_back(pill);
  }
  std::vector<QWidget*> cadences;
  for (const InstallmentCadence cadence : core::enumValues<InstallmentCadence>()) {
    auto* pill = editorPill(cadenceLabel(cadence), [this, cadence] { m_actions.cadenceChosen(cadence); });
    m_cadencePills.push_back(pill);
    cadences.push_back(pill);
  }
  // The 1-pixel margin keeps the rows off the frame's border, which they would otherwise paint
  // over.
  m_boxRows->setContentsMargins(1, 1, 1, 1);
  m_boxRows->setSpacing(0);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(editorEyebrow(QStringLiteral("How many payments")));
  column->addSpacing(8);
  column->addWidget(new ui::PavWrap(std::move(counts), 8));
  column->addSpacing(18);
  column->addWidget(editorEyebrow(QStringLiteral("How often")));
  column->addSpacing(8);
  column->addWidget(new ui::PavWrap(std::move(cadences), 8));
  column->addSpacing(18);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(editorEyebrow(QStringLiteral("Schedule · tap a payment to edit")), 1);
  header->addWidget(m_split);
  column->addLayout(header);
  column->addSpacing(8);
  column->addWidget(m_box);
  column->addSpacing(10);
  column->addWidget(m_summary);
  // Starts from the empty plan: no rows, no count selected, monthly as the cadence, the split
  // button hidden and the prompt as summary.
  setPlan({});
}

void InstallmentPlanEditor::setPlan(InstallmentPlanView plan) {
  m_plan = std::move(plan);
  // The selected count is derived from the number of dates. A plan of 7 payments matches no
  // offered count and leaves all of these pills unselected.
  for (size_t i = 0; i < m_countPills.size(); ++i)
    m_countPills[i]->setSelected(kInstallmentCounts[i] == m_plan.dates.size());
  const QList<InstallmentCadence> cadences = core::enumValues<InstallmentCadence>();
  for (size_t i = 0; i < m_cadencePills.size(); ++i)
    m_cadencePills[i]->setSelected(cadences[qsizetype(i)] == m_plan.cadence);
  m_split->setVisible(m_plan.custom);
  m_summary->setText(installmentPlanSummary(m_plan));
  rebuildRows();
}

QString InstallmentPlanEditor::summary() const { return m_summary->text(); }

void InstallmentPlanEditor::rebuildRows() {
  // Rows hold no input of their own, so they are made again with each plan;
  // later, since a row's own tap may have led here.
  m_rows.clear();
  // m_rows is emptied before this, so rows() does not keep pointers to rows being discarded.
  core::ui::clearLayout(m_boxRows);
  const bool tappable = m_plan.amountCents && *m_plan.amountCents >= 1;
  for (int i = 0; i < m_plan.dates.size(); ++i) {
    // Lines go between rows only, so 4 payments get 3 of them. Positions in the layout therefore
    // differ from payment indices; use m_rows to find a row.
    if (i > 0) m_boxRows->addWidget(new ui::PavHairline);
    // With fewer amounts than dates, the rows left over show 0 instead of reading past the end.
    const qint64 amount = size_t(i) < m_plan.amounts.size() ? m_plan.amounts[size_t(i)] : 0;
    std::function<void()> tap;
    // The callback gets the zero-based index while the row shows i + 1, so tapping "Payment 2"
    // reports 1.
    if (tappable) tap = [this, i] { m_actions.paymentTapped(i); };
    auto* row =
        new InstallmentScheduleRow(i + 1, m_plan.dates[i], amount, isInstallmentOutOfOrder(m_plan.dates, i), tap);
    m_rows.push_back(row);
    m_boxRows->addWidget(row);
  }
}

}  // namespace qv::dues

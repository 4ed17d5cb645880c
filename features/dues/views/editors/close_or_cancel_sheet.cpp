/*
 * Asks how to close a request and returns the choice. The coroutine opens a sheet with two cards;
 * a tap closes that sheet with the choice's enum name as the answer, and the coroutine turns the
 * name back into the enum value. A sheet dismissed without an answer gives none. The cards wrap
 * their text, so measuring and painting have to use the same width, styles and layout options.
 */
#include "features/dues/views/editors/close_or_cancel_sheet.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/formatting/money_format.h"
#include "core/records/enum_names.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/views/editors/sheet_parts.h"

namespace qv::dues {

namespace ui = core::ui;

namespace {

constexpr double kCardPadding = 16;
constexpr double kCardRadius = 14;
constexpr double kChevron = 20;
constexpr double kTitleGap = 4;
// Shared by measuring and painting, so that the height a card asks for matches the lines it draws.
constexpr ui::TextLayoutOptions kCardText{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false};

core::TextStyle cardTitleStyle(const core::AppTheme& theme, bool destructive) {
  return theme.text.titleMedium.withColor(destructive ? theme.pav.duesLate : theme.scheme.onSurface);
}

core::TextStyle cardDescriptionStyle(const core::AppTheme& theme) {
  return theme.text.bodySmall.withColor(theme.pav.muted);
}

}  // namespace

CloseChoiceCard::CloseChoiceCard(QString title, QString description, std::function<void()> action, bool destructive,
                                 QWidget* parent)
    : InkPressable(parent),
      m_title(std::move(title)),
      m_description(std::move(description)),
      m_destructive(destructive) {
  setAction(std::move(action));
  // Uses the member, because the title parameter has been moved from by now.
  setAccessibleName(m_title);
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Tells layouts that the card's height follows from its width, as heightForWidth works it out.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Leaves room for the padding on both sides, the chevron and a gap of 8 before it. A width of 360
// gives 360 - 32 - 20 - 8 = 300; below 60 the result stays at 0.
double CloseChoiceCard::textWidth(int width) const { return std::max(0.0, width - 2 * kCardPadding - kChevron - 8); }

int CloseChoiceCard::heightForWidth(int width) const {
  const core::AppTheme& theme = core::themeOf(this);
  const double text = textWidth(width);
  const double title = ui::measureText(cardTitleStyle(theme, m_destructive), m_title, text, kCardText).height();
  const double body = ui::measureText(cardDescriptionStyle(theme), m_description, text, kCardText).height();
  // Rounded up so that a fraction of a pixel isn't cut from the last line. Texts of 23.2 and 31.5
  // give 32 + 23.2 + 4 + 31.5 = 90.7, so 91.
  return static_cast<int>(std::ceil(2 * kCardPadding + title + kTitleGap + body));
}

// The 360 is a starting width; at another width the layout asks heightForWidth again.
QSize CloseChoiceCard::sizeHint() const { return QSize(360, heightForWidth(360)); }

void CloseChoiceCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen one pixel wide is centred on its path, so the half-pixel inset puts the border on whole
  // pixels inside the widget.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(frame, kCardRadius, kCardRadius);
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  const QColor border = m_destructive ? ui::withOpacity(theme.pav.duesLate, 0.35) : theme.pav.rule;
  painter.setPen(QPen(border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);

  const double text = textWidth(width());
  const core::TextStyle titleStyle = cardTitleStyle(theme, m_destructive);
  // Measured again because the description starts right below the title, however many lines that
  // takes.
  const double title = ui::measureText(titleStyle, m_title, text, kCardText).height();
  ui::paintText(painter, QRectF(kCardPadding, kCardPadding, text, title), titleStyle, m_title, kCardText);
  // This box reaches below the card, but the text is aligned to its top, so what counts is where
  // the box starts.
  ui::paintText(painter, QRectF(kCardPadding, kCardPadding + title + kTitleGap, text, height()),
                cardDescriptionStyle(theme), m_description, kCardText);
  // At a width of 360 the chevron starts at 324, which is 8 after the text ends at 316.
  core::paintIcon(painter, QRectF(width() - kCardPadding - kChevron, (height() - kChevron) / 2, kChevron, kChevron),
                  QStringLiteral("chevron_right"), theme.pav.faint, kChevron);
}

CloseOrCancelSheet::CloseOrCancelSheet(const QString& title, qint64 outstandingCents, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("close_or_cancel_sheet"));
  const QString stopText =
      outstandingCents < 1 ? QStringLiteral("It moves to History and reminders stop.")
                           : core::formatCents(outstandingCents) +
                                 QStringLiteral(" stays unpaid on the record. It leaves balances and reminders stop.");
  // The sheet's answer is the enum name, which showCloseOrCancelSheet reads back, so both ends
  // must use the same enum. The cards' actions copy this lambda, as it ends with the constructor.
  const auto choose = [this](CloseChoice choice) { ui::closeNearestSheet(this, core::enumName(choice)); };
  m_stop = new CloseChoiceCard(
      QStringLiteral("Stop collecting"), stopText, [choose] { choose(CloseChoice::stopCollecting); }, false);
  m_cancel = new CloseChoiceCard(
      QStringLiteral("Cancel request"),
      QStringLiteral("Nobody owes this. It is removed from balances and totals, and History shows it as cancelled."),
      [choose] { choose(CloseChoice::cancel); }, true);
  QVBoxLayout* column = editorColumn(this);
  column->addWidget(editorHeading(QStringLiteral("Close ") + title));
  column->addSpacing(8);
  column->addWidget(editorBody(QStringLiteral("Nothing has been collected yet, so you can also cancel it.")));
  column->addSpacing(18);
  column->addWidget(m_stop);
  column->addSpacing(10);
  column->addWidget(m_cancel);
}

platform::async::Task<std::optional<CloseChoice>> showCloseOrCancelSheet(QWidget* context, QString title,
                                                                         qint64 outstandingCents) {
  // The builder holds its own copies of the title and amount, so it doesn't depend on the caller's
  // variables.
  ui::SheetContentBuilder builder = [title, outstandingCents] {
    return new CloseOrCancelSheet(title, outstandingCents);
  };
  ui::AdaptiveSheetOptions options;
  const std::optional<QVariant> answer = co_await ui::showAdaptiveSheet(context, std::move(builder), options);
  if (!answer) co_return std::nullopt;
  co_return core::enumFromName<CloseChoice>(answer->toString());
}

}  // namespace qv::dues

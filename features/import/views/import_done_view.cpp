/*
 * Builds the closing view of an import once, in the constructor: a column holding the icon tile,
 * the title, the optional parts that were given and the button, all inside a vertical scroll area.
 * Text colours are given as functions of the theme rather than fixed values, and the tile looks
 * its colour up at each paint. The figures' strings are collected while their widgets are made, so
 * figureTexts reports them in the order shown.
 */
#include "features/import/views/import_done_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::importing {

namespace {

using core::AppTheme;

// A rounded square tinted with the outcome's colour holding its icon.
class DoneTile : public core::ui::ThemeAware<QWidget> {
 public:
  // The object name differs with the outcome, so a lookup by name tells which of the two tiles is
  // on screen.
  explicit DoneTile(ImportDoneView::Outcome outcome) : m_outcome(outcome) {
    setObjectName(outcome == ImportDoneView::Outcome::done ? QStringLiteral("doneTile")
                                                           : QStringLiteral("nothingDoneTile"));
    setFixedSize(72, 72);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool done = m_outcome == ImportDoneView::Outcome::done;
    const QColor color = done ? core::pavThemeOf(this).accent : core::pavThemeOf(this).muted;
    // A copy takes the 14% opacity, because the icon is drawn over the tint in the full colour.
    QColor tint = color;
    tint.setAlphaF(0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(rect(), 18, 18);
    core::paintIcon(painter, rect(), done ? QStringLiteral("task_alt") : QStringLiteral("info"), color, 36);
  }

 private:
  ImportDoneView::Outcome m_outcome;
};

}  // namespace

namespace {

// A line of text at most kBodyMaxWidth wide, centred, wrapped in a row of
// its own so that it gets the height for its lines.
QHBoxLayout* centredText(const QString& text, const QString& name, core::ui::ThemeTextStyle style) {
  auto* label = new core::ui::ThemedText(text, std::move(style), {.alignment = Qt::AlignCenter, .maxLines = 0});
  label->setObjectName(name);
  label->setMaximumWidth(ImportDoneView::kBodyMaxWidth);
  // The row starts without a parent; the caller's addLayout takes it over together with its label.
  auto* row = new QHBoxLayout;
  // The label has the only stretch factor, so it widens first, up to its 420 limit, and the two
  // sides then share the rest. In a row 1000 wide that leaves about 290 on each side.
  row->addStretch();
  row->addWidget(label, 1);
  row->addStretch();
  return row;
}

// The figures side by side, centred: each figure in the display style over
// its label.
QHBoxLayout* figuresRow(const std::vector<ImportFigure>& figures, QStringList& texts) {
  auto* row = new QHBoxLayout;
  row->setSpacing(36);
  row->addStretch();
  for (const ImportFigure& figure : figures) {
    // Appended in the same pass that makes the widgets, so the strings keep the figures' order.
    // The list is not cleared first: it is expected to arrive empty.
    texts << figure.figure + QLatin1Char(' ') + figure.label;
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(new core::ui::ThemedText(figure.figure,
                                               [color = figure.color](const AppTheme& theme) {
                                                 // A figure without a colour keeps the display
                                                 // style's own. The optional is captured by value, as
                                                 // the vector it comes from lasts only as long as the
                                                 // constructor.
                                                 return color ? theme.text.displaySmall.withColor((*color)(theme))
                                                              : theme.text.displaySmall;
                                               },
                                               {.alignment = Qt::AlignCenter}),
                      0, Qt::AlignHCenter);
    column->addWidget(
        new core::ui::ThemedText(figure.label,
                                 [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); },
                                 {.alignment = Qt::AlignCenter}),
        0, Qt::AlignHCenter);
    row->addLayout(column);
  }
  row->addStretch();
  return row;
}

}  // namespace

ImportDoneView::ImportDoneView(QString title, QString buttonLabel, std::function<void()> action,
                               std::optional<QString> body, std::optional<QString> skipped,
                               std::vector<ImportFigure> figures, Outcome outcome, QWidget* parent)
    : QWidget(parent) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setSpacing(16);
  // This stretch and the one after the button share the spare height, which keeps the contents in
  // the middle.
  column->addStretch();
  column->addWidget(new DoneTile(outcome), 0, Qt::AlignHCenter);
  auto* heading = new core::ui::ThemedText(title, [](const AppTheme& theme) { return theme.text.displaySmall; },
                                           {.alignment = Qt::AlignCenter});
  heading->setObjectName(QStringLiteral("doneTitle"));
  column->addWidget(heading);
  // Without figures no row is added, so the column gets no extra gap of 16 and figureTexts stays
  // empty.
  if (!figures.empty()) column->addLayout(figuresRow(figures, m_figureTexts));
  // The test is for a missing value, not for empty text: an empty string would still add its line.
  // The same holds for the body.
  if (skipped) {
    column->addLayout(centredText(*skipped, QStringLiteral("doneSkipped"),
                                  [](const AppTheme& theme) { return theme.text.bodyMedium; }));
  }
  if (body) {
    column->addLayout(centredText(*body, QStringLiteral("doneBody"), [](const AppTheme& theme) {
      return theme.text.bodyMedium.withColor(theme.pav.muted);
    }));
  }
  column->addWidget(
      new core::ui::PavButton(buttonLabel, std::move(action), {.key = QStringLiteral("doneButton"), .height = 46}), 0,
      Qt::AlignHCenter);
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  // The scroll area reaches the view's edges; the margins around the text are those of the column
  // inside it.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(core::ui::makeVerticalScrollArea(content));
}

}  // namespace qv::importing

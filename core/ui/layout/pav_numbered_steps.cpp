/*
 * Builds one box per step in a column without spacing, with the number on the left and the title
 * and optional body on the right. Each box paints its own top rule and the last one also a bottom
 * rule, so neighbouring steps are parted by a single line without separate line widgets. The boxes
 * are recorded in step order, and the index accessors cast them back to StepBox to read the number
 * widget and the rule flag.
 */
#include "core/ui/layout/pav_numbered_steps.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"

namespace qv::core::ui {

namespace {

// One step's box: rule lines on top and, for the last step, at the bottom.
class StepBox : public ThemeAware<QWidget> {
 public:
  StepBox(bool bottomRule, ThemedText* number) : bottomRule(bottomRule), number(number) {}

  const bool bottomRule;
  ThemedText* const number;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor rule = pavThemeOf(this).rule;
    painter.fillRect(QRectF(0, 0, width(), 1), rule);
    // The last pixel row: in a box 60 high this fills y = 59, while the top rule covers y = 0.
    if (bottomRule) painter.fillRect(QRectF(0, height() - 1, width(), 1), rule);
  }
};

}  // namespace

// Pads with zeros to a width of 2 in base 10: 7 gives "07", 12 gives "12", and 100 stays "100".
QString PavNumberedSteps::stepNumber(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

PavNumberedSteps::PavNumberedSteps(std::vector<PavStep> steps, Options options, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Layout margins are whole pixels; lround takes halves away from zero, so 13.5 becomes 14.
  const int space = int(std::lround(options.space));
  for (size_t i = 0; i < steps.size(); ++i) {
    const PavStep& step = steps[i];
    auto* number = new ThemedText(stepNumber(int(i) + 1), [size = options.numberSize](const AppTheme& theme) {
      return monoTextStyle(theme.pav, size, {.color = theme.pav.accent});
    });
    number->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const bool last = i + 1 == steps.size();
    auto* box = new StepBox(last, number);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, space, 0, space);
    row->setSpacing(0);
    auto* numberColumn = new QVBoxLayout;
    // The number starts 3 pixels below the top of the text column, and the stretch under it holds
    // it there when the text is taller.
    numberColumn->setContentsMargins(0, 3, 0, 0);
    numberColumn->addWidget(number);
    numberColumn->addStretch();
    row->addLayout(numberColumn);
    row->addSpacing(int(std::lround(options.gap)));
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(new ThemedText(step.title,
                                   [size = options.titleSize](const AppTheme& theme) {
                                     return theme.text.titleSmall.withWeight(600).withSize(size);
                                   },
                                   {.maxLines = 0, .elide = false}));
    // Without a body, neither the 4-pixel gap nor an empty text widget is added.
    if (!step.body.isEmpty()) {
      text->addSpacing(4);
      text->addWidget(new ThemedText(step.body,
                                     [](const AppTheme& theme) {
                                       TextStyle style =
                                           theme.text.bodyMedium.withSize(13.5).withColor(theme.pav.muted);
                                       style.height = 1.55;
                                       return style;
                                     },
                                     {.maxLines = 0, .elide = false}));
    }
    // Takes up spare height, so title and body stay together at the top.
    text->addStretch();
    row->addLayout(text, 1);
    column->addWidget(box);
    // Only StepBox objects may go in here: the static casts in numberOf and hasBottomRule depend
    // on it.
    m_steps.push_back(box);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// The index is not checked on the way to the vector, so it must lie between 0 and stepCount() - 1.
ThemedText* PavNumberedSteps::numberOf(int index) const { return static_cast<StepBox*>(step(index))->number; }

bool PavNumberedSteps::hasBottomRule(int index) const { return static_cast<StepBox*>(step(index))->bottomRule; }

}  // namespace qv::core::ui

/*
 * Builds the whole card in the constructor and leaves later sizing to Qt's layouts. A column of at
 * most 360 holds the leading view or accent line, the texts and the actions; stretches place it
 * inside a padded content widget, which goes into a scroll area filling the card. One alignment
 * option steers the text, the single items and the column together.
 */
#include "core/ui/display/empty_state_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::core::ui {

namespace {

class AccentLine : public ThemeAware<QWidget> {
 public:
  AccentLine() { setFixedSize(44, 1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour is looked up at each paint, so a repaint after a theme change picks up the new
    // one.
    painter.fillRect(rect(), primaryColor(this));
  }
};

}  // namespace

EmptyStateCard::EmptyStateCard(QString title, QString body, Options options, QWidget* parent) : QWidget(parent) {
  const bool centre = options.alignment == EmptyStateAlignment::centre;
  const Qt::Alignment textAlignment = (centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
  const Qt::Alignment itemAlignment = centre ? Qt::AlignHCenter : Qt::AlignLeft;

  m_column = new QWidget;
  m_column->setMaximumWidth(kMaxWidth);
  auto* column = new QVBoxLayout(m_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (options.leading) {
    // Adding a widget to the layout hands it to the column, which then owns it. The alignment
    // keeps it at its own size instead of stretching it across.
    column->addWidget(options.leading, 0, itemAlignment);
    column->addSpacing(20);
  } else {
    m_accentLine = new AccentLine;
    column->addWidget(m_accentLine, 0, itemAlignment);
    column->addSpacing(18);
  }
  m_title = new ThemedText(title,
                           [](const AppTheme& theme) {
                             TextStyle style = theme.text.headlineLarge.withSize(28);
                             style.height = 1.2;
                             return style;
                           },
                           {.alignment = textAlignment, .maxLines = 0, .elide = false});
  column->addWidget(m_title);
  column->addSpacing(18);
  m_body = new ThemedText(body,
                          [](const AppTheme& theme) {
                            TextStyle style = theme.text.bodyLarge.withSize(14.5).withColor(theme.pav.muted);
                            style.height = 1.65;
                            return style;
                          },
                          {.alignment = textAlignment, .maxLines = 0, .elide = false});
  column->addWidget(m_body);
  if (!options.actions.empty()) {
    column->addSpacing(24);
    for (size_t i = 0; i < options.actions.size(); ++i) {
      // The gap goes only between actions: two of them take 24, the first, 10, then the second.
      if (i > 0) column->addSpacing(10);
      column->addWidget(options.actions[i], 0, itemAlignment);
    }
  }

  // The column, centred in the area left inside 28 at the sides and 32
  // above and below; it scrolls when taller than the area.
  auto* content = new QWidget;
  auto* centring = new QVBoxLayout(content);
  centring->setContentsMargins(28, 32, 28, 32);
  centring->addStretch();
  // Placed by stretches, not by an alignment: an aligned item is asked its
  // height for the whole width, and wrapped text then gets too little.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  // With start alignment there is no left stretch, so the column stays at the left edge.
  if (centre) row->addStretch(1);
  // The factor 100 against 1 gives the column nearly all the width until its maximum stops it. In
  // a row of 600 it gets 360, and when centred the two stretches share the other 240, 120 each.
  row->addWidget(m_column, 100);
  row->addStretch(1);
  centring->addLayout(row);
  centring->addStretch();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // A narrower column wraps its texts into more lines, so its height has to follow the width it
  // gets.
  policy.setHeightForWidth(true);
  m_column->setSizePolicy(policy);
  m_scroll = makeVerticalScrollArea(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scroll);
  setAccessibleName(title);
}

}  // namespace qv::core::ui

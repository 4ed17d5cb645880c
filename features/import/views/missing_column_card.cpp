/*
 * Builds the view shown in place of a preview when a file lacks a required column. The two text
 * functions turn column names into sentences, and the card stacks them under a heading, above a
 * button that runs the caller's startOver. The paragraph on unrecognised columns appears just when
 * there are such columns. Nothing is kept between calls: a new file needs a new card.
 */
#include "features/import/views/missing_column_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"

namespace qv::importing {

namespace {

using core::AppTheme;
using core::ui::ThemedText;

constexpr int kColumnWidth = 360;

class AccentLine : public core::ui::ThemeAware<QWidget> {
 public:
  AccentLine() { setFixedSize(44, 1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), core::primaryColor(this)); }
};

// Makes a centred text without a line limit (maxLines 0). It has no parent yet; the layout it is
// added to settles that.
ThemedText* wrapping(const QString& text, const char* name, core::ui::ThemeTextStyle style) {
  auto* label = new ThemedText(text, std::move(style), {.alignment = Qt::AlignHCenter | Qt::AlignTop, .maxLines = 0});
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

QString missingColumnsBody(const QStringList& missing) {
  // Every name is joined by "and": one gives "It needs a.", three give "It needs a and b and c."
  return QStringLiteral("It needs ") + missing.join(QStringLiteral(" and ")) +
         QStringLiteral(". Download the template to see the exact header row.");
}

std::optional<QString> unknownColumnsText(const QStringList& unknown) {
  if (unknown.isEmpty()) return std::nullopt;
  return QStringLiteral("Columns not recognised: ") + unknown.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// Laid out here in the empty-state card's manner: the card of the design
// system cuts its wrapping texts to one line inside its scroll area.
QWidget* missingColumnCard(const QStringList& missing, const QStringList& unknown, std::function<void()> startOver) {
  // Created without a parent, so the caller has to take ownership.
  auto* card = new QWidget;
  card->setObjectName(QStringLiteral("missingColumnCard"));
  // Has no widget yet. What is added to it gets its parent when inner takes the layout further
  // down.
  auto* column = new QVBoxLayout;
  column->setSpacing(18);
  column->addWidget(new AccentLine, 0, Qt::AlignHCenter);
  column->addWidget(wrapping(QStringLiteral("That spreadsheet is missing a column."), "missingTitle",
                             [](const AppTheme& theme) { return theme.text.headlineLarge.withSize(28); }));
  column->addWidget(wrapping(missingColumnsBody(missing), "missingBody", [](const AppTheme& theme) {
    return theme.text.bodyLarge.withSize(14.5).withColor(theme.pav.muted);
  }));
  if (const std::optional<QString> unread = unknownColumnsText(unknown)) {
    column->addWidget(wrapping(*unread, "unknownColumns", [](const AppTheme& theme) {
      return theme.text.bodyMedium.withColor(theme.scheme.onSurface);
    }));
  }
  column->addSpacing(6);
  column->addWidget(new core::ui::PavButton(QStringLiteral("Try another file"), std::move(startOver),
                                            {.key = QStringLiteral("tryAnotherFile"), .height = 42}),
                    0, Qt::AlignHCenter);
  auto* inner = new QWidget;
  inner->setLayout(column);
  inner->setMaximumWidth(kColumnWidth);
  auto* centring = new QVBoxLayout(card);
  centring->addStretch();
  auto* row = new QHBoxLayout;
  row->addStretch();
  // The stretch factor of 1 lets the column take the width first, up to its maximum of 360. What
  // is left is shared by the stretches at both sides: a row of 1000 leaves about 320 on each.
  row->addWidget(inner, 1);
  row->addStretch();
  centring->addLayout(row);
  centring->addStretch();
  return card;
}

}  // namespace qv::importing

/*
 * Makes the rows and links that the about layouts are put together from. Texts and icons get
 * functions of the theme instead of fixed styles, so the look is worked out from the theme in use.
 * What a tap does is passed in by the caller; nothing here opens an address itself. The row
 * classes also keep their plain strings, so these can be read back without searching the child
 * widgets.
 */
#include "features/accounts/views/about/about_rows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/themed_text.h"

namespace qv::accounts {

namespace ui = core::ui;
using core::AppTheme;

SupportRow::SupportRow(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> action,
                       QWidget* parent)
    : Pressable(parent), m_title(title) {
  setAction(std::move(action));
  // The title is drawn by a child widget, so the row needs a name of its own for screen readers.
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 15, 0, 15);
  layout->setSpacing(14);
  layout->addWidget(new ui::ThemedIcon(icon, 20, [](const AppTheme& t) { return t.pav.muted; }));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(
      new ui::ThemedText(title, [](const AppTheme& t) { return t.text.titleSmall.withSize(15.5).withWeight(600); }));
  texts->addWidget(new ui::ThemedText(
      subtitle, [](const AppTheme& t) { return t.text.bodySmall.withSize(12.5).withColor(t.pav.muted); }));
  // The texts take the spare width, which pushes the chevron to the right edge.
  layout->addLayout(texts, 1);
  layout->addWidget(
      new ui::ThemedIcon(QStringLiteral("chevron_right"), 20, [](const AppTheme& t) { return t.pav.faint; }));
}

DiagnosticRow::DiagnosticRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_label(label), m_value(value) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 11, 0, 11);
  // The stretch goes to the label, so the values line up at the right edge.
  layout->addWidget(
      new ui::ThemedText(label,
                         [](const AppTheme& t) { return core::eyebrowTextStyle(t.pav, 10, {.spacingFactor = 0.12}); }),
      1);
  layout->addWidget(new ui::ThemedText(value, [](const AppTheme& t) {
    return core::monoTextStyle(t.pav, 12.5, {.spacingFactor = 0.04, .color = t.scheme.onSurface});
  }));
}

QWidget* releaseNotesList(const std::vector<ReleaseNote>& notes, double textSize, int gap) {
  auto* list = new QWidget();
  list->setObjectName(QStringLiteral("release_notes"));
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(gap);
  for (const ReleaseNote& note : notes) {
    // Any tag other than fix is shown as "NEW" in the accent colour.
    const bool fix = note.tag == ReleaseNoteTag::fix;
    auto* row = new QHBoxLayout();
    row->setSpacing(11);
    auto* tag = new ui::ThemedText(fix ? QStringLiteral("FIX") : QStringLiteral("NEW"), [fix](const AppTheme& t) {
      return core::monoTextStyle(t.pav, 10, {.color = fix ? t.pav.muted : t.pav.accent});
    });
    // Lowers the small tag by 3 pixels towards the first line of the larger note text; the top
    // alignment below keeps it there when the note wraps.
    tag->setContentsMargins(0, 3, 0, 0);
    row->addWidget(tag, 0, Qt::AlignTop);
    // No line limit and no ellipsis: a long note wraps and is shown in full.
    row->addWidget(new ui::ThemedText(note.text,
                                      [fix, textSize](const AppTheme& t) {
                                        core::TextStyle style = t.text.bodyMedium.withSize(textSize);
                                        style.height = 1.5;
                                        return fix ? style.withColor(t.pav.muted) : style;
                                      },
                                      {.maxLines = 0, .elide = false}),
                   1);
    layout->addLayout(row);
  }
  return list;
}

QWidget* legalLink(const QString& label, double size, std::function<void()> open) {
  // The key comes from the label, so "Terms" gives "legal_terms"; changing a label changes its
  // key.
  return new ui::PavTextButton(label, std::move(open),
                               {.key = QStringLiteral("legal_") + label.toLower(), .height = 24, .fontSize = size});
}

}  // namespace qv::accounts

/*
 * Makes the themed texts and the centring holder that the sign-in pages share. Each text is given
 * a function from theme to style rather than a finished style, so its colours and sizes come from
 * whichever theme it is handed. The widgets are created without a parent, so the caller must place
 * them in a layout or otherwise own them.
 */
#include "features/accounts/views/sign_in/sign_in_texts.h"

#include <QHBoxLayout>

#include "core/ui/layout/themed_text.h"

namespace qv::accounts {

namespace {

using core::AppTheme;
using core::TextStyle;
using core::ui::ThemedText;

constexpr core::ui::TextLayoutOptions kWrapping{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0};

// Works on its own copy of the theme's style. Letter spacing is always replaced, even by the
// default 0, whereas a missing lineHeight keeps the height of the base style.
TextStyle shaped(TextStyle base, const HeadingStyle& style, const QColor& color) {
  base = base.withSize(style.size).withColor(color);
  base.letterSpacing = style.letterSpacing;
  if (style.lineHeight) base.height = style.lineHeight;
  return base;
}

}  // namespace

ThemedText* signInHeading(const QString& text, HeadingStyle style) {
  return new ThemedText(
      text, [style](const AppTheme& theme) { return shaped(theme.text.displaySmall, style, theme.scheme.onSurface); },
      kWrapping);
}

ThemedText* signInHeadline(const QString& text, HeadingStyle style, bool large) {
  return new ThemedText(
      text,
      [style, large](const AppTheme& theme) {
        return shaped(large ? theme.text.displayLarge : theme.text.displayMedium, style, theme.scheme.onSurface);
      },
      kWrapping);
}

ThemedText* signInLead(const QString& text) {
  return new ThemedText(
      text, [](const AppTheme& theme) { return theme.text.bodyLarge.withSize(15).withColor(theme.pav.muted); },
      kWrapping);
}

ThemedText* formRefusalLine(const QString& name) {
  auto* line = new ThemedText(
      QString(),
      [](const AppTheme& theme) { return theme.text.bodyMedium.withSize(13.5).withColor(theme.scheme.error); },
      kWrapping);
  line->setObjectName(name);
  line->setContentsMargins(0, 10, 0, 0);
  // Layouts skip hidden widgets, so the line and its 10 pixel top margin take no room until there
  // is a refusal.
  line->hide();
  return line;
}

void showFormRefusal(ThemedText* line, const std::optional<QString>& refusal) {
  line->setText(refusal.value_or(QString()));
  // Visibility follows the optional, not the text: a refusal holding an empty string would still
  // show the line.
  line->setVisible(refusal.has_value());
}

ThemedText* signInEyebrow(const QString& text) {
  return new ThemedText(
      text, [](const AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.accent); }, kWrapping);
}

QWidget* centeredColumn(QWidget* child, int maxWidth) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  child->setMaximumWidth(maxWidth);
  child->setSizePolicy(QSizePolicy::Expanding, child->sizePolicy().verticalPolicy());
  row->addStretch(1);
  // The large factor gives the child nearly all the width until it reaches its maximum; the outer
  // stretches then share what is left. With a maximum of 520, a holder 1000 wide leaves 240 on
  // each side.
  row->addWidget(child, 1000);
  row->addStretch(1);
  return holder;
}

}  // namespace qv::accounts

/*
 * Builds the plain widget trees that gallery pages are put together from: titled sections,
 * captioned samples, texts and rows. The functions keep no state; they return a new widget without
 * a parent, or the one passed in, and the caller places it. Widgets passed in become children of
 * the new container once its layout takes them.
 */
#include "core/ui/gallery/gallery_blocks.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"

namespace qv::core::ui {

QWidget* gallerySection(const QString& title, const std::vector<QWidget*>& samples) {
  auto* section = new QWidget;
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);
  layout->addWidget(new PavSectionHeader(
      title, {.color = [](const AppTheme& theme) { return theme.pav.accent; }, .padding = QMargins(20, 0, 20, 0)}));
  for (QWidget* sample : samples) layout->addWidget(sample);
  return section;
}

QWidget* gallerySample(const QString& caption, QWidget* sample) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  // The same 20 as the section header's side padding, so captions line up with the title.
  layout->setContentsMargins(20, 0, 20, 0);
  layout->setSpacing(8);
  auto* label =
      galleryText(caption, [](const AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.placeholder); });
  layout->addWidget(label);
  layout->addWidget(sample);
  return box;
}

ThemedText* galleryText(const QString& text, ThemeTextStyle style) {
  // An empty function can't be called, so a missing style becomes the body role.
  if (!style) style = [](const AppTheme& theme) { return theme.text.bodyMedium; };
  return new ThemedText(text, std::move(style));
}

QWidget* galleryRow(const std::vector<QWidget*>& children, int gap) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(gap);
  for (QWidget* child : children) layout->addWidget(child, 0, Qt::AlignVCenter);
  // Takes the spare width, so the children stay together at the start.
  layout->addStretch();
  return row;
}

QWidget* fixedHeight(QWidget* widget, int height) {
  widget->setFixedHeight(height);
  return widget;
}

}  // namespace qv::core::ui

#pragma once

#include <QString>
#include <vector>

#include "core/ui/layout/theme_aware.h"

class QWidget;

namespace qv::core::ui {

class ThemedText;

// A section: its header over the samples, 20 in from the sides.
QWidget* gallerySection(const QString& title, const std::vector<QWidget*>& samples);
// A sample's caption over the sample.
QWidget* gallerySample(const QString& caption, QWidget* sample);
// Plain text in a role of the type scale, as sample content.
ThemedText* galleryText(const QString& text, ThemeTextStyle style = {});
// Children side by side with a gap, each at its natural width.
QWidget* galleryRow(const std::vector<QWidget*>& children, int gap = 12);
QWidget* fixedHeight(QWidget* widget, int height);

}  // namespace qv::core::ui

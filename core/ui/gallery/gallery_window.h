#pragma once

#include <QWidget>

class QScrollArea;

namespace qv::core::ui {

// Every design-system view, in the light theme and in the dark theme side by
// side, in one scrolling window: for view tests and screenshots.
class GalleryWindow : public QWidget {
 public:
  explicit GalleryWindow(QWidget* parent = nullptr);

  QScrollArea* scrollArea() const { return scroll_; }
  // The two columns' themed roots: light first, then dark.
  QWidget* lightColumn() const { return light_; }
  QWidget* darkColumn() const { return dark_; }

 private:
  QScrollArea* scroll_;
  QWidget* light_;
  QWidget* dark_;
};

// The gallery's sections of layout, display and settings views.
QWidget* createLayoutGallerySection();
QWidget* createDisplayGallerySection();
QWidget* createSettingsGallerySection();

}  // namespace qv::core::ui

#pragma once

#include <QWidget>
#include <memory>

class QScrollArea;

namespace qv::platform::state {
class Container;
}

namespace qv::core::ui {

// Every design-system view, in the light theme and in the dark theme side by
// side, in one scrolling window: for view tests and screenshots. It hands a
// container and a snackbar messenger down to the views, so that failures they
// report reach the error path as on a screen.
class GalleryWindow : public QWidget {
 public:
  explicit GalleryWindow(QWidget* parent = nullptr);
  ~GalleryWindow() override;

  QScrollArea* scrollArea() const { return m_scroll; }
  // The two columns' themed roots: light first, then dark.
  QWidget* lightColumn() const { return m_light; }
  QWidget* darkColumn() const { return m_dark; }

 private:
  std::unique_ptr<platform::state::Container> m_container;
  QScrollArea* m_scroll;
  QWidget* m_light;
  QWidget* m_dark;
};

// The gallery's sections of layout, display and settings views.
QWidget* createLayoutGallerySection();
QWidget* createDisplayGallerySection();
QWidget* createSettingsGallerySection();
QWidget* createListsGallerySection();

}  // namespace qv::core::ui

#pragma once

class QWidget;

namespace qv::core::ui {

// Every control and field of the design system in its main states, on the
// ambient theme's surface, for the gallery window.
QWidget* createControlsGallerySection(QWidget* parent);

}  // namespace qv::core::ui

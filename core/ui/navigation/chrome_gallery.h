#pragma once

class QWidget;

namespace qv::core::ui {

// The navigation chrome (tab bar, side rail, top bar, logo, side menu) with
// unread and selected states, for the gallery window.
QWidget* createNavigationGallerySection(QWidget* parent);

}  // namespace qv::core::ui

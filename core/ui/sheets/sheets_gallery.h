#pragma once

class QWidget;

namespace qv::core::ui {

// The confirmation sheet in its dialog and bottom-sheet frames, the confirm
// button's tiers, the option picker, and buttons that open each sheet live,
// for the gallery window.
QWidget* createSheetsGallerySection(QWidget* parent);

}  // namespace qv::core::ui

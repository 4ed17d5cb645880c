#pragma once

class QWidget;

namespace qv::core::ui {

// Initials avatars at several sizes, the editable avatar and the upload
// button, for the gallery window.
QWidget* createAvatarsGallerySection(QWidget* parent);

}  // namespace qv::core::ui

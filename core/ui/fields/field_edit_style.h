#pragma once

class QStyle;

namespace qv::core::ui {

// The application style with the field's own password character ("•").
QStyle* fieldEditStyle();

}  // namespace qv::core::ui

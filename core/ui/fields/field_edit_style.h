#pragma once

class QStyle;

namespace qv::core::ui {

// The application style with the field's own password character ("•")
// and no caret of its own (the field editors paint theirs).
QStyle* fieldEditStyle();

}  // namespace qv::core::ui

#pragma once

#include "core/theme/text_style.h"

class QWidget;

namespace qv::core::ui {

// The input text size of a labelled field, in declared order.
enum class PavFieldScale { body, display };

// The style of the input text in the widget's ambient theme; bold is the
// picker value's variant of body.
TextStyle fieldTextStyle(PavFieldScale scale, const QWidget* widget, bool bold = false);

}  // namespace qv::core::ui

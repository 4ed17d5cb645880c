#pragma once

class QLayout;
class QWidget;

namespace qv::core::ui {

// Empties a layout whose rows a render replaces. Each widget is hidden and
// taken out of the tree at once, and deleted by deleteLater, never outright: the render may run inside
// the click or key handler of one of those rows (a picked suggestion, a
// toggled filter), and that row must outlive the handler that delivers its
// event. Nested layouts are emptied the same way, then deleted.
void clearLayout(QLayout* layout);

// One widget a render replaces, by the same rule: hidden now, deleted by
// deleteLater (nothing for null).
void discardWidget(QWidget* widget);

}  // namespace qv::core::ui

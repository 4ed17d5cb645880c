#pragma once

class QScrollArea;
class QWidget;

namespace qv::core::ui {

// A frameless scroll area that lets its content take the viewport's width
// and scrolls vertically. Nothing of it paints: the page beneath shows
// through. It uses no style sheet, which would take over the painting of
// every themed view inside it.
QScrollArea* makeVerticalScrollArea(QWidget* content, QWidget* parent = nullptr);

}  // namespace qv::core::ui

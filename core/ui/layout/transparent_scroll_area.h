#pragma once

#include <QScrollArea>

namespace qv::core::ui {

// A frameless scroll area that lets its content take the viewport's width
// and scrolls vertically. Nothing of it paints: the page beneath shows
// through; its scroll bar is the theme's (ThemedScrollBar). It uses no style sheet, which would take over the painting
// of every themed view inside it.
QScrollArea* makeVerticalScrollArea(QWidget* content, QWidget* parent = nullptr);

// The height `view` needs at `width` to show all it holds: its hint, with
// each vertical scroll area inside it counted at its content's whole height
// instead of the few dozen lines a scroll area hints at. What a sheet or a
// card asks for before the window's height caps it.
int unscrolledHeightForWidth(const QWidget* view, int width);

}  // namespace qv::core::ui

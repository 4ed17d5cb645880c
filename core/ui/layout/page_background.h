#pragma once

class QWidget;

namespace qv::core::ui {

// Makes `page` paint the theme's surface under whatever it paints itself, so
// a page never shows the window's own grey through, in either mode. The
// colour is read at each paint, so it follows theme changes and their frames.
void paintThemeBackground(QWidget& page);

}  // namespace qv::core::ui

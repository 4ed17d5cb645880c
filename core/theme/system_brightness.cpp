#include "core/theme/system_brightness.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "core/theme/application_palette.h"

namespace qv::core {

bool paletteIsDark() {
  // Once the app's own theme is the application palette, the desktop's is no
  // longer to be read there.
  if (applicationPaletteIsThemed()) return desktopPaletteWasDark();
  return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

SystemBrightness::SystemBrightness(QObject* parent) : QObject(parent), m_dark(paletteIsDark()) {
  if (qApp) qApp->installEventFilter(this);
}

bool SystemBrightness::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
    const bool dark = paletteIsDark();
    if (dark != m_dark) {
      m_dark = dark;
      emit changed(dark);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::core

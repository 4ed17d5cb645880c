#include "app/app_library.h"

#include <QMainWindow>
#include <QString>

#include "app/build_settings.h"
#include "core/ui/gallery/gallery_window.h"

namespace qv::app {

void start(QMainWindow& window) {
  const QString environment = QString::fromLatin1(build::kEnvironment);
  window.setWindowTitle(environment == QLatin1String("prod")
                            ? QStringLiteral("Quorvale")
                            : QStringLiteral("Quorvale (%1)").arg(environment));
}

QWidget* createView(const QString& name, QString* error) {
  if (name == QLatin1String("gallery")) return new core::ui::GalleryWindow;
  if (error) *error = QStringLiteral("unknown view '%1'").arg(name);
  return nullptr;
}

}  // namespace qv::app

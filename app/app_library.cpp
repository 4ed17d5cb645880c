#include "app/app_library.h"

#include <QMainWindow>
#include <QString>

#include "app/composition/app_composition.h"
#include "core/demo/foundation_demo.h"
#include "core/services/app_environment.h"
#include "core/ui/gallery/gallery_window.h"

namespace qv::app {

void start(QMainWindow& window) {
  window.setWindowTitle(core::appTitle(core::buildEnvironment()));
  auto* composition = new AppComposition(&window);
  window.setCentralWidget(composition->rootView());
}

QWidget* createView(const QString& name, QString* error) {
  if (name == QLatin1String("gallery")) return new core::ui::GalleryWindow;
  if (name == QLatin1String("foundation-demo")) return new core::FoundationDemo;
  if (error) *error = QStringLiteral("unknown view '%1'; known: gallery, foundation-demo").arg(name);
  return nullptr;
}

}  // namespace qv::app

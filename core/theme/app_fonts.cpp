#include "core/theme/app_fonts.h"

#include <QDir>
#include <QFontDatabase>

// The resource lives in this module's static library; a reference keeps it
// from being dropped by the linker.
static void initAppFontResources() { Q_INIT_RESOURCE(app_fonts); }

namespace qv::core {

QStringList registerAppFonts() {
  static const QStringList families = [] {
    initAppFontResources();
    QStringList loaded;
    const QDir folder(QStringLiteral(":/fonts"));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
      const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
      if (id < 0) continue;
      for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        if (!loaded.contains(family)) loaded << family;
      }
    }
    return loaded;
  }();
  return families;
}

}  // namespace qv::core

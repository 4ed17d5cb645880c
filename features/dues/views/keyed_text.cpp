/*
 * Makes a themed label whose object name is the key, read as Latin-1, so findChild can locate it.
 */
#include "features/dues/views/keyed_text.h"

#include <utility>

namespace qv::dues {

core::ui::ThemedText* keyedText(const QString& shown, const char* key, core::ui::ThemeTextStyle style) {
  auto* label = new core::ui::ThemedText(shown, std::move(style));
  label->setObjectName(QString::fromLatin1(key));
  return label;
}

}  // namespace qv::dues

#pragma once

#include <QString>

namespace qv::core::ui {

// What a row of a list says: the standard row delegate paints it, assistive
// technology reads its title and subtitle. A feature's own delegate may
// paint the record instead, but the title still names the row.
struct ListRow {
  QString title;
  QString subtitle;  // none when empty
  QString value;     // right-aligned, none when empty
  QString icon;      // an icon name, none when empty
};

}  // namespace qv::core::ui

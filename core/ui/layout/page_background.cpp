#include "core/ui/layout/page_background.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "core/theme/theme_access.h"

namespace qv::core::ui {
namespace {

// Paints before the page's own paintEvent: a filter sees the paint event
// first, while the page is already being painted.
class PageBackground final : public QObject {
 public:
  explicit PageBackground(QWidget* page) : QObject(page) { setObjectName(kName); }
  static constexpr const char* kName = "page_background";

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* page = static_cast<QWidget*>(watched);
      QPainter painter(page);
      painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), surfaceColor(page));
    }
    return false;
  }
};

}  // namespace

void paintThemeBackground(QWidget& page) {
  if (page.findChild<QObject*>(PageBackground::kName, Qt::FindDirectChildrenOnly)) return;
  page.installEventFilter(new PageBackground(&page));
}

}  // namespace qv::core::ui

/*
 * Builds one column of sample sections twice, under a light and a dark ThemeScope, and puts both
 * into a single scroll area so that they scroll together. The constructor registers the fonts and
 * provides the container on the window before it builds a section. The destructor deletes the
 * child widgets itself, because the base class would do so only after m_container is gone.
 */
#include "core/ui/gallery/gallery_window.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/errors/snackbar_messenger.h"
#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/avatars/avatars_gallery.h"
#include "core/ui/controls/controls_gallery.h"
#include "core/ui/layout/theme_aware.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/navigation/chrome_gallery.h"
#include "core/ui/sheets/sheets_gallery.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {

namespace {

// A column on the ambient theme's surface.
class SurfaceColumn : public ThemeAware<QWidget> {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), surfaceColor(this));
  }
};

// Returns the scope, not the column inside it. The column joins the scope only after its sections
// are built, so a factory that is handed the column finds no ThemeScope above it during the call.
QWidget* themedColumn(const AppTheme& theme) {
  auto* scope = new ThemeScope(theme);
  auto* scopeLayout = new QVBoxLayout(scope);
  scopeLayout->setContentsMargins(0, 0, 0, 0);
  auto* column = new SurfaceColumn;
  auto* sections = new QVBoxLayout(column);
  sections->setContentsMargins(0, 24, 0, 40);
  sections->setSpacing(40);
  sections->addWidget(createControlsGallerySection(column));
  sections->addWidget(createLayoutGallerySection());
  sections->addWidget(createDisplayGallerySection());
  sections->addWidget(createListsGallerySection());
  sections->addWidget(createSettingsGallerySection());
  sections->addWidget(createSheetsGallerySection(column));
  sections->addWidget(createNavigationGallerySection(column));
  sections->addWidget(createAvatarsGallerySection(column));
  // Takes the height left over, so the sections keep their own heights at the top.
  sections->addStretch();
  scopeLayout->addWidget(column);
  return scope;
}

}  // namespace

GalleryWindow::GalleryWindow(QWidget* parent)
    : QWidget(parent), m_container(std::make_unique<platform::state::Container>()) {
  registerAppFonts();
  platform::state::provideContainer(this, *m_container);
  setWindowTitle(QStringLiteral("Design system"));
  setObjectName(QStringLiteral("gallery"));
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_light = themedColumn(lightTheme());
  m_dark = themedColumn(darkTheme());
  // Equal stretch and no spacing: the dark column begins where the light one ends.
  row->addWidget(m_light, 1);
  row->addWidget(m_dark, 1);
  m_scroll = makeVerticalScrollArea(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scroll);
  new SnackbarMessenger(this);
}

// The views go before the container they were handed.
GalleryWindow::~GalleryWindow() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

}  // namespace qv::core::ui

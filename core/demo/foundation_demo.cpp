/*
 * Builds a small window showing the log console and a snackbar with sample content. It writes its
 * samples through the process-wide logger and console, so the entries outlast the window and a
 * second window adds them again.
 */
#include "core/demo/foundation_demo.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "core/errors/snackbar_messenger.h"
#include "core/log/app_logger.h"
#include "core/log/log_console.h"
#include "core/log/log_console_view.h"
#include "core/theme/app_fonts.h"
#include "core/theme/theme_scope.h"

namespace qv::core {

FoundationDemo::FoundationDemo(QWidget* parent) : QWidget(parent) {
  registerAppFonts();
  setWindowTitle(QStringLiteral("Quorvale foundation"));
  auto* scope = new ThemeScope(lightTheme(), this);
  // Auto-fill paints the background with the palette's Window colour, so the theme's surface
  // colour is put there. The palette is edited as a copy and has to be set back to take effect.
  scope->setAutoFillBackground(true);
  QPalette palette = scope->palette();
  palette.setColor(QPalette::Window, scope->theme().scheme.surface);
  scope->setPalette(palette);

  LogConsole& console = LogConsole::instance();
  console.switchOn();
  console.registerLogger(AppLogger::instance());
  AppLogger& logger = AppLogger::instance();
  // The invite code is there to show redaction: the console displays "code=<redacted>" in its
  // place.
  logger.logInfo(QStringLiteral("[handleRedirect] /join?code=K3Y9QA -> /teams"));
  // The attached exception's text follows the message in the console, giving "FCM token
  // registration skipped: unavailable".
  logger.logWarning(QStringLiteral("FCM token registration skipped"),
                    std::make_exception_ptr(std::runtime_error("unavailable")));
  logger.logError(QStringLiteral("That email and password don't match."),
                  std::make_exception_ptr(std::runtime_error("wrong-password")));

  auto* inner = new QVBoxLayout(scope);
  inner->setContentsMargins(16, 16, 16, 16);
  inner->addWidget(new LogConsoleView(console, scope));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scope);

  // Given the window itself as parent and placed in neither layout, so it takes no room from the
  // console.
  m_messenger = new SnackbarMessenger(this);
  m_messenger->show({QStringLiteral("Invite code copied"), SnackBarType::success});
}

}  // namespace qv::core

/*
 * Draws the push status box and drives its one button. The constructor fixes the icon, text and
 * choice of button from the permission it is given, which never changes afterwards, so another
 * permission needs a new row. render() then supplies the button's action and, while permission is
 * undecided, its label from the state of pushRegistrationProvider. A granted row has no button, so
 * code that touches m_button must first rule that case out.
 */
#include "app/push/push_permission_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/push/push_providers.h"
#include "app/update/update_providers.h"
#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/themed_text.h"
#include "platform/device/url_launcher.h"

namespace qv::app {
namespace {

// Denied and not yet determined share one colour; only granted stands apart.
QColor statusColorOf(core::PushPermission permission, const core::AppTheme& theme) {
  return permission == core::PushPermission::granted ? theme.pav.attendanceIn : theme.pav.attendanceNoReply;
}

}  // namespace

PushPermissionRow::PushPermissionRow(core::PushPermission permission, core::DeviceInfo, QWidget* parent)
    : ConsumerWidget(parent), m_permission(permission) {
  setObjectName(QStringLiteral("push_permission_row"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(0);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(9);
  const QString icon =
      permission == core::PushPermission::granted ? QStringLiteral("check_circle") : QStringLiteral("block");
  heading->addWidget(new core::ui::ThemedIcon(
      icon, 16, [permission](const core::AppTheme& theme) { return statusColorOf(permission, theme); }));
  // line() reads m_permission, which the initializer list has already set by now.
  heading->addWidget(new core::ui::ThemedText(line(), [permission](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10, {.color = statusColorOf(permission, theme)});
  }));
  heading->addStretch();
  column->addLayout(heading);

  // Both buttons are created with an empty action, which render() fills in. For granted neither
  // branch runs, and m_button stays null.
  if (permission == core::PushPermission::notDetermined) {
    column->addSpacing(8);
    m_button =
        new core::ui::PavTextButton(QStringLiteral("Turn on push notifications"), {}, buttonOptions("push_turn_on"));
  } else if (permission == core::PushPermission::denied) {
    column->addSpacing(4);
    column->addWidget(new core::ui::ThemedText(QStringLiteral("Nothing below will arrive until you turn it back on."),
                                               [](const core::AppTheme& theme) {
                                                 core::TextStyle style = theme.text.bodyMedium.withSize(12.5).withColor(
                                                     theme.pav.placeholder);
                                                 style.height = 1.5;
                                                 return style;
                                               },
                                               {.maxLines = 0, .elide = false}));
    m_button =
        new core::ui::PavTextButton(QStringLiteral("Open system settings"), {}, buttonOptions("push_open_settings"));
  }
  if (m_button) column->addWidget(m_button, 0, Qt::AlignLeft);
}

core::ui::PavTextButtonOptions PushPermissionRow::buttonOptions(const char* key) const {
  return {
      .key = QString::fromLatin1(key),
      .color = [permission = m_permission](const core::AppTheme& theme) { return statusColorOf(permission, theme); },
      .height = 32,
      .alignment = core::ui::PavContentAlignment::start};
}

// Anything but granted reads as blocked, so a Mac that was never asked also shows "PUSH BLOCKED ON
// THIS MAC".
QString PushPermissionRow::line() const {
  return (m_permission == core::PushPermission::granted ? QStringLiteral("PUSH ALLOWED ON ")
                                                        : QStringLiteral("PUSH BLOCKED ON ")) +
         QStringLiteral("THIS MAC");
}

QColor PushPermissionRow::statusColor() const { return statusColorOf(m_permission, core::themeOf(this)); }

void PushPermissionRow::render() {
  // render() can run many times, but the listener must be added once, or a single failure would
  // show several snackbars. The subscription is held in the member for as long as the row lives.
  if (!m_errors) {
    m_errors = container().listen(pushRegistrationProvider, [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
    });
  }
  // Watching, unlike the plain read in the click action, makes the row render again when the
  // registration starts or ends, which switches the label and action back.
  const bool asking = watch(pushRegistrationProvider).isLoading();
  if (m_permission == core::PushPermission::notDetermined) {
    m_button->setLabel(asking ? QStringLiteral("Asking…") : QStringLiteral("Turn on push notifications"));
    if (asking) {
      // With no action set, a second click during the request cannot start another one.
      m_button->setAction({});
    } else {
      // The guarded pointer turns null when the row is destroyed, so a late click does nothing.
      // The spawned request does not need the row, since requestRegistration() keeps its
      // controller alive itself.
      QPointer<PushPermissionRow> self(this);
      m_button->setAction([self] {
        if (!self) return;
        auto registration = self->read(pushRegistrationProvider.notifier());
        platform::async::spawn(registration->requestRegistration(), QStringLiteral("push registration"));
      });
    }
  } else if (m_permission == core::PushPermission::denied) {
    // The launcher is looked up now and captured by pointer, so the click does not go through the
    // row.
    platform::device::UrlLauncher* launcher = read(urlLauncherProvider);
    m_button->setAction([launcher] { launcher->openUrl(QUrl(QStringLiteral("app-settings:"))); });
  }
}

void PushPermissionRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = statusColor();
  // The status colour at a tenth of its strength fills the box behind the child widgets; the icon
  // and text use it in full.
  tint.setAlphaF(0.1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

}  // namespace qv::app

#pragma once

#include <QWidget>
#include <optional>

#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::app {

class NotificationSection;
class PushPermissionRow;

// The signed-in user's push choices: five sections that save at once. As a
// page: the permission row above the sections in one column. In the settings
// hub: a header saying what the choices apply to, over two columns.
class NotificationSettingsView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit NotificationSettingsView(bool inHub, QWidget* parent = nullptr);

  NotificationSection* section(const QString& eyebrow) const;
  PushPermissionRow* permissionRow() const;
  // The hub header's eyebrow text; empty on the page.
  QString eyebrowText() const;

 protected:
  void render() override;

 private:
  bool m_inHub;
  QWidget* m_content = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

// The route "notification-settings": the view under a bar titled
// "Notifications" whose back arrow pops the page.
QWidget* createNotificationSettingsPage();

}  // namespace qv::app

#pragma once

#include <optional>

#include "core/services/push_permission.h"
#include "core/services/startup_providers.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

#include "core/ui/controls/pav_text_button.h"

namespace qv::app {

// The tinted box that says whether this Mac lets pushes through and offers
// to turn them on: asking for permission while not yet asked, the system's
// settings once refused. Registration errors are shown as snackbars.
class PushPermissionRow : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  PushPermissionRow(core::PushPermission permission, core::DeviceInfo device, QWidget* parent = nullptr);

  QString line() const;
  // The button below the line; nullptr once granted.
  core::ui::PavTextButton* button() const { return m_button; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor statusColor() const;
  core::ui::PavTextButtonOptions buttonOptions(const char* key) const;

  core::PushPermission m_permission;
  core::ui::PavTextButton* m_button = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::app

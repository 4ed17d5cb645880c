#pragma once

#include <QString>
#include <QWidget>

#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::leagues {

struct ExitDemoButtonOptions {
  double height = 40;
  bool fullWidth = false;
};

// "Exit demo": ends the demo league through the app's one exit controller
// and, once it is gone, goes to My teams. While an exit runs it reads
// "Leaving the demo…" and does nothing; a failure is shown and it reads
// "Exit demo" again.
class ExitDemoButton : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kLabel = QStringLiteral("Exit demo");
  static inline const QString kBusyLabel = QStringLiteral("Leaving the demo…");

  explicit ExitDemoButton(QString orgId, ExitDemoButtonOptions options = {}, QWidget* parent = nullptr);

  core::ui::PavButton* button() const { return m_button; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void tap();
  void show(bool leaving);
  void stateChanged(const platform::state::AsyncValue<bool>& state);

  QString m_orgId;
  core::ui::PavButton* m_button;
  bool m_leaving = false;
  platform::state::ProviderSubscription<platform::state::AsyncValue<bool>> m_controller;
};

}  // namespace qv::leagues

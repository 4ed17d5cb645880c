#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::leagues {

class ExitDemoButton;

// "DEMO LEAGUE" in a card tinted with the accent colour: what the demo is,
// when it clears itself out (as of when the banner is drawn) and "Exit
// demo", at the row's end when wide, below the text at full width when not.
class DemoLeagueBanner : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  static inline const QString kSentence = QStringLiteral(
      "Sample teams, schedule and standings so you can look around. Exit to go back to your own account. ");

  DemoLeagueBanner(QString orgId, std::optional<core::DateTime> demoExpiresAt, bool wide, QWidget* parent = nullptr);

  core::ui::ThemedText* sentence() const { return m_sentence; }
  ExitDemoButton* exitButton() const { return m_exit; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<core::DateTime> m_expiresAt;
  core::ui::ThemedText* m_sentence;
  ExitDemoButton* m_exit;
};

}  // namespace qv::leagues

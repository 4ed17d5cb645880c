#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qv::core::ui {
class PavChoicePill;
class PavSwitchRow;
}  // namespace qv::core::ui

namespace qv::app {

struct NotificationChoice {
  QString label;
  bool selected = false;
  std::function<void()> onTap;
};

struct NotificationSectionContent {
  QString eyebrow;
  QString title;
  QString explanation;
  bool enabled = true;
  std::function<void(bool)> onToggle;
  QString caption;  // empty: the section has no choices
  std::vector<NotificationChoice> choices;
  bool pickAny = false;  // a selected pill shows a check
};

// One kind of push: its switch and, while it is on, the choices of when.
class NotificationSection : public QWidget {
  Q_OBJECT

 public:
  explicit NotificationSection(NotificationSectionContent content, QWidget* parent = nullptr);

  core::ui::PavSwitchRow* switchRow() const { return m_switchRow; }
  // The pills, empty while the switch is off.
  const std::vector<core::ui::PavChoicePill*>& pills() const { return m_pills; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::PavSwitchRow* m_switchRow;
  QWidget* m_choices = nullptr;
  std::vector<core::ui::PavChoicePill*> m_pills;
};

}  // namespace qv::app

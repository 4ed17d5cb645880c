#pragma once

#include <QWidget>
#include <functional>

namespace qv::core::ui {
class PavButton;
}

namespace qv::teams {

// "Create a team" and "Join with a code": side by side at their natural
// widths on wide layouts, stacked full width otherwise.
class NoTeamActions : public QWidget {
  Q_OBJECT

 public:
  NoTeamActions(bool wide, std::function<void()> onCreate, std::function<void()> onJoin, QWidget* parent = nullptr);

  core::ui::PavButton* createButton() const { return m_create; }
  core::ui::PavButton* joinButton() const { return m_join; }

 private:
  core::ui::PavButton* m_create;
  core::ui::PavButton* m_join;
};

}  // namespace qv::teams

#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::leagues {

// The league's announcements and drafts, newest first, searchable once
// there are more than four. Its admins get "Announce": in the app bar from
// 840 wide on its own page, else as a floating button; embedded in the
// league home there is no app bar. The search field and its text stay
// while new announcements arrive.
class LeagueAnnouncementsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueAnnouncementsScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

  core::ui::PavTextField* searchField() const { return m_search; }
  // The visible "Announce" button, null when none shows.
  QWidget* announceButton() const;

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clearRows();

  QString m_orgId;
  bool m_embedded;
  bool m_wide = false;
  QString m_searchText;
  QWidget* m_column;
  core::ui::PavTextField* m_search;
  QVBoxLayout* m_rows;
  core::ui::PavButton* m_headerAnnounce = nullptr;
  core::ui::PavButton* m_floatingAnnounce;
};

}  // namespace qv::leagues

#pragma once

#include <QString>
#include <functional>

#include "features/leagues/models/org_announcement.h"
#include "platform/state/consumer_widget.h"

class QHBoxLayout;

namespace qv::leagues {

// One of the league's announcements: the league's mark and name, "DRAFT"
// on a draft, the day it went out (or was written), the title and the
// message. A draft offers a red "Delete" to whoever may manage it, and
// "Edit" when given an edit action (its author's); deleting asks first and
// the card simply leaves the list.
class AnnouncementCard : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  AnnouncementCard(QString orgId, OrgAnnouncement announcement, bool mayManage, std::function<void()> edit,
                   QWidget* parent = nullptr);

  const OrgAnnouncement& announcement() const { return m_announcement; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void confirmDelete();

  QString m_orgId;
  OrgAnnouncement m_announcement;
  QHBoxLayout* m_header;
  std::optional<QString> m_shownLeague;
};

}  // namespace qv::leagues

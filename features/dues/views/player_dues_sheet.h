#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/ui/display/async_value_view.h"
#include "features/dues/models/team_ledger.h"
#include "features/dues/views/dues_screen_actions.h"
#include "platform/async/task.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::dues {

class RequestShareCard;
class NotOnRequestRow;

// What the sheet offers, by who looks at whose dues.
struct PlayerSheetOffers {
  bool record = false;     // "Record payment": something owed, and a manager or the member
  bool remind = false;     // "Send reminder": a manager, something owed, another current member
  bool copy = false;       // "Copy message": a manager
  bool addToOpen = false;  // the open requests the member is not on
  bool operator==(const PlayerSheetOffers&) const = default;
};
PlayerSheetOffers playerSheetOffers(const MemberBalance& member, bool canManage, bool self);

// One player's dues this season: what they owe or paid, each request's
// share with its payments, and what a manager (or the player, for their
// own) may do about it. Follows the ledger live.
class PlayerDuesSheet : public platform::state::ConsumerWidget {
 public:
  PlayerDuesSheet(QString teamId, QString seasonId, QString uid, bool canManage, QWidget* parent = nullptr);

  // The content's parts, for tests; null while not shown.
  core::ui::PavButton* recordButton() const { return m_record; }
  core::ui::PavButton* remindButton() const { return m_remind; }
  core::ui::PavButton* copyButton() const { return m_copy; }
  const std::vector<RequestShareCard*>& shareCards() const { return m_cards; }
  const std::vector<NotOnRequestRow*>& notOnRows() const { return m_notOn; }
  QString heading() const { return m_heading; }

 protected:
  void render() override;

 private:
  QWidget* content(const TeamLedger& ledger);
  // Made when an action runs: the sheet is placed over its opener only
  // after it was built.
  DuesScreenActions actions();

  QString m_teamId;
  QString m_seasonId;
  QString m_uid;
  bool m_canManage;
  std::optional<QString> m_teamName;
  std::optional<QString> m_signedIn;
  bool m_busy = false;
  core::ui::AsyncValueView<TeamLedger>* m_ledger = nullptr;
  core::ui::PavButton* m_record = nullptr;
  core::ui::PavButton* m_remind = nullptr;
  core::ui::PavButton* m_copy = nullptr;
  std::vector<RequestShareCard*> m_cards;
  std::vector<NotOnRequestRow*> m_notOn;
  QString m_heading;
};

// The sheet over the context, at most 520 wide.
platform::async::Task<> openPlayerDuesSheet(QWidget* context, QString teamId, QString seasonId, QString uid,
                                            bool canManage);

}  // namespace qv::dues

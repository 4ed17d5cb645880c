#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "features/polls/views/polls_tab_data.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavAddButton;
template <class T>
class AsyncValueView;
}  // namespace qv::core::ui

namespace qv::core::ui {
class KeyedSlot;
}

namespace qv::polls {

class PollDetailPane;
class PollsList;

// The polls tab: narrow, the open polls as cards and the closed ones as
// rows under the team's title bar; from 840 wide, one poll in full beside
// the list of all of them. Opening it clears the team's polls flag and
// marks the open polls as seen on this device. New data changes what is
// shown in place: the cards, rows and pane keep focus, ticks and scrolling.
class PollsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit PollsScreen(QString teamId, QWidget* parent = nullptr);

  bool isWide() const { return m_wide; }
  const std::optional<QString>& editingPollId() const { return m_editingPollId; }
  const std::optional<QString>& selectedPollId() const { return m_selectedPollId; }
  const PollsTabData& data() const { return m_data; }
  core::ui::PavAddButton* addButton() const;
  PollsTabActions actions();

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Brings the content to the entries: the empty card, the narrow list or
  // the wide pane beside the side panel, each kept while it is the one shown.
  void showEntries(core::ui::KeyedSlot* content, const std::vector<PollWithResults>& entries);
  void showWide(const std::vector<PollWithResults>& entries);
  QWidget* emptyState();
  void setEditing(std::optional<QString> pollId);
  void select(const QString& pollId);
  void vote(const Poll& poll, QList<qint64> indexes);
  void close(const Poll& poll);
  void remind(const Poll& poll);
  void openClosed(const QString& pollId);
  void newPoll();
  void markOpened(const std::vector<PollWithResults>& entries);
  void reminderChanged(const platform::state::AsyncValue<std::optional<int>>& state);
  void placeAddButton();

  QString m_teamId;
  bool m_wide = false;
  std::optional<QString> m_editingPollId;
  std::optional<QString> m_selectedPollId;
  PollsTabData m_data;
  std::vector<PollWithResults> m_entries;
  std::map<QString, QList<qint64>> m_pending;
  std::optional<QString> m_markedUid;
  QString m_seenKey;
  core::ui::AsyncValueView<std::vector<PollWithResults>>* m_view;
  QPointer<PollsList> m_list;
  QPointer<PollDetailPane> m_pane;
  QPointer<core::ui::KeyedSlot> m_side;
  QPointer<core::ui::PavAddButton> m_add;
  platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>> m_actions;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<int>>> m_reminder;
};

// The "polls" tab's page.
platform::router::PageBuilder pollsPage();

}  // namespace qv::polls

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "features/schedule/models/team_event.h"
#include "platform/async/stream.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;
class QScrollArea;

namespace qv::core::ui {
class PavButton;
class PavSpinner;
class EmptyStateCard;
}  // namespace qv::core::ui

namespace qv::schedule {

class LineupEditor;
struct LineupTemplate;

// An event's lineup on the team's template: staff edit it (always on a
// wide window, after "Edit" on a narrow one), print it and share it to the
// team chat; everyone else sees a lineup once it has someone placed or was
// shared. The editing flag lives here and goes with the view.
class EventLineupView : public platform::state::ConsumerWidget {
  Q_OBJECT
 public:
  EventLineupView(QString teamId, QString seasonId, TeamEvent event, QWidget* parent = nullptr);
  ~EventLineupView() override;

  bool isEditing() const { return m_editing; }
  LineupEditor* editor() const { return m_editor; }
  core::ui::PavButton* printButton() const { return m_print; }
  core::ui::PavButton* shareButton() const { return m_share; }

  void setEditing(bool editing);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class LineupShareFlow;
  void followRsvps();
  void print();
  void share();
  void clearBody();

  QString m_teamId;
  QString m_seasonId;
  TeamEvent m_event;
  bool m_editing = false;
  bool m_wasWide = false;
  std::optional<QStringList> m_going;
  platform::async::Subscription m_rsvps;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;

  QVBoxLayout* m_layout;
  QScrollArea* m_scroll;
  QWidget* m_body;
  QVBoxLayout* m_bodyLayout;
  LineupEditor* m_editor;
  core::ui::PavButton* m_print;
  core::ui::PavButton* m_share;
  core::ui::PavSpinner* m_spinner;
  core::ui::EmptyStateCard* m_errorCard;
};

}  // namespace qv::schedule

#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/time/date_time.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace qv::core::ui {
class PavFormSheet;
class PavPickerField;
class PavSwitchRow;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::polls {

class PollOptionsEditor;

// The options a composer posts: trimmed, without the empty ones, in order.
QStringList postedPollOptions(const QStringList& typed);

// The page of "create-poll": a question, two or more options, three
// switches and an optional deadline; "Post poll" writes it and the page
// closes once the poll is stored.
class CreatePollScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CreatePollScreen(QString teamId, QWidget* parent = nullptr);

  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  core::ui::PavTextField* questionField() const { return m_question; }
  PollOptionsEditor* optionsEditor() const { return m_options; }
  core::ui::PavSwitchRow* deadlineSwitch() const { return m_deadlineSwitch; }
  core::ui::PavSwitchRow* multipleSwitch() const { return m_multipleSwitch; }
  core::ui::PavSwitchRow* anonymousSwitch() const { return m_anonymousSwitch; }
  core::ui::PavPickerField* deadlineField() const { return m_deadlineField; }
  std::optional<core::DateTime> deadline() const { return m_deadline; }
  // Each setting and its switch together: the switch shows what is posted.
  void setAllowMultiple(bool on);
  void setAnonymous(bool on);
  void setHasDeadline(bool on);
  void setDeadline(core::DateTime deadline);
  bool canPost() const;
  void post();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  core::DateTime now() const;
  void pickDeadline();
  void refresh();
  void stateChanged(const platform::state::AsyncValue<bool>& state);
  void close();

  QString m_teamId;
  core::ui::PavTextField* m_question;
  PollOptionsEditor* m_options;
  core::ui::PavSwitchRow* m_deadlineSwitch;
  core::ui::PavSwitchRow* m_multipleSwitch;
  core::ui::PavSwitchRow* m_anonymousSwitch;
  core::ui::PavPickerField* m_deadlineField;
  core::ui::PavFormSheet* m_sheet;
  bool m_allowMultiple = false;
  bool m_anonymous = false;
  bool m_hasDeadline = false;
  std::optional<core::DateTime> m_deadline;
  bool m_loading = false;
  platform::state::ProviderSubscription<platform::state::AsyncValue<bool>> m_controller;
};

// The page of "/teams/:teamId/polls/create".
platform::router::PageBuilder createPollPage();

}  // namespace qv::polls

#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/leagues/models/org_announcement.h"
#include "features/leagues/state/org_announcement_controller.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace qv::core::ui {
class PavFormSheet;
class PavTextButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::leagues {

// "Sends now", between thin rules, with "SCHEDULING COMING" at its end.
QWidget* announcementSendTimeRow();

// Writes a new announcement, or edits a draft: "Save as draft" keeps it,
// "Send announcement" asks once and sends it to every linked team. Both
// wait for a title and a message; a failure keeps the text and says so,
// a success says what happened and goes back.
class AnnouncementEditorScreen : public QWidget {
  Q_OBJECT

 public:
  AnnouncementEditorScreen(QString orgId, std::optional<OrgAnnouncement> draft, QWidget* parent = nullptr);

  core::ui::PavFormSheet* form() const { return m_sheet; }
  core::ui::PavTextField* titleField() const { return m_title; }
  core::ui::PavTextField* messageField() const { return m_message; }
  core::ui::PavTextButton* draftButton() const { return m_saveDraft; }
  // Nothing running, and a title and a message typed.
  bool canSubmit() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshButtons();
  void saveDraft();
  void confirmSend();
  void stateChanged(const platform::state::AsyncValue<std::optional<AnnouncementOutcome>>& state);

  QString m_orgId;
  std::optional<OrgAnnouncement> m_draft;
  core::ui::PavTextField* m_title;
  core::ui::PavTextField* m_message;
  core::ui::PavTextButton* m_saveDraft;
  core::ui::PavFormSheet* m_sheet;
  bool m_running = false;
  // Set while this screen's own action is under way, so an outcome of
  // another screen's is not taken for it.
  bool m_started = false;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<AnnouncementOutcome>>> m_controller;
};

}  // namespace qv::leagues

#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/layout/pav_side_panel.h"
#include "features/dues/models/team_ledger.h"
#include "features/dues/views/dues_table.h"

namespace qv::core::ui {
class PavButton;
class PavEyebrow;
class PavPageHeader;
}  // namespace qv::core::ui

namespace qv::dues {

// An open request as a chip on wide windows: its title, collected of billed
// and who paid; picked, it is outlined green.
class OpenRequestChip : public core::ui::InkPressable {
 public:
  OpenRequestChip(const RequestRow& row, bool picked, std::function<void()> tap, QWidget* parent = nullptr);

  const QString& figures() const { return m_figures; }  // "$40 / $120 · 1/3"

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_figures;
};

// One chip per open row, wrapping, when two or more are open; null with
// fewer. A chip picks its request (none for a request without id).
QWidget* openRequestChips(const std::vector<RequestRow>& openRows, const std::optional<QString>& pickedId,
                          const std::function<void(const QString&)>& pick);

// The picked request's members as lines of the dues table: paid of due,
// the share's status and the method of its last payment; a tap opens the
// member.
std::vector<DuesTableEntry> requestTableEntries(const RequestRow& row,
                                                const std::function<void(const QString& uid)>& openMember);

struct RequestPageActions {
  std::function<void()> close;
  std::function<void()> nudge;  // none while a reminder runs
  std::function<void()> newRequest;
};

// The picked open request on wide windows: the chips, a header with its
// summary and actions, and the table of its members. `tabBar` and `chips`
// are the screen's, taken over.
class RequestPage : public QWidget {
 public:
  RequestPage(QWidget* tabBar, QWidget* chips, const RequestRow& picked, std::vector<DuesTableEntry> entries,
              RequestPageActions actions, QWidget* parent = nullptr);

  core::ui::PavPageHeader* header() const { return m_header; }
  core::ui::PavEyebrow* eyebrow() const { return m_eyebrow; }
  core::ui::PavButton* nudgeButton() const { return m_nudge; }
  core::ui::PavButton* closeButton() const { return m_close; }
  DuesTable* table() const { return m_table; }

 private:
  core::ui::PavPageHeader* m_header;
  core::ui::PavEyebrow* m_eyebrow;
  core::ui::PavButton* m_nudge = nullptr;
  core::ui::PavButton* m_close;
  DuesTable* m_table;
};

// Beside the request page: what the picked request collected and what is
// still outstanding on it, overdue or not yet due.
class RequestSidePanel : public core::ui::PavSidePanel {
 public:
  explicit RequestSidePanel(const RequestRow& picked, QWidget* parent = nullptr);
};

}  // namespace qv::dues

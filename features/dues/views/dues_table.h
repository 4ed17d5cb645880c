#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/dues/models/dues_enums.h"
#include "features/dues/models/dues_status.h"

namespace qv::core::ui {
class PavListView;
template <class Record>
class RecordListModel;
}  // namespace qv::core::ui

namespace qv::dues {

// One line of the dues table, as the dues screen and the history page make
// it. `key` tells lines apart as new data comes (a member's uid, an entry's
// request and day).
struct DuesTableEntry {
  QString key;
  QString title;
  QString amount;
  DuesStatus status = DuesStatus::notSent;
  QString statusLabel;
  std::optional<PaymentMethod> method;
  std::function<void()> action;
};

// What a line shows, without its action.
struct DuesTableLine {
  QString key;
  QString title;
  QString amount;
  DuesStatus status = DuesStatus::notSent;
  QString statusLabel;
  QString method;  // "-" without one
  bool tappable = false;
  bool operator==(const DuesTableLine&) const = default;
};
DuesTableLine duesTableLine(const DuesTableEntry& entry);

// A header over a list painted line by line (only the lines on screen), in
// four columns: the title taking the free width, then 130, 170 and 100
// pixels. New entries reach the list in place, so its scroll stays.
class DuesTable : public QWidget {
 public:
  DuesTable(std::vector<DuesTableEntry> entries, const QString& firstHeading, const QStringList& headings,
            QWidget* parent = nullptr);

  void setEntries(std::vector<DuesTableEntry> entries);
  const std::vector<DuesTableLine>& lines() const;
  core::ui::PavListView* list() const { return m_list; }
  // A click, Enter or Space on a line.
  void activate(int row);

 private:
  std::vector<DuesTableEntry> m_entries;
  core::ui::RecordListModel<DuesTableLine>* m_model;
  core::ui::PavListView* m_list;
};

}  // namespace qv::dues

#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "platform/async/task.h"

namespace qv::core::ui {

class PavListRow;

struct PickerOption {
  QString key;
  QString label;
};

// Applies a choice; true when it was applied (a false means the caller has
// already shown the failure).
using OptionSelectCallback = std::function<platform::async::Task<bool>(QString key)>;

// The content for picking one of a list (time zone, sport), shown with
// showAdaptiveSheet. It closes its sheet once a choice was applied and stays
// open and usable when it was not.
class OptionPickerSheet : public QWidget {
  Q_OBJECT

 public:
  OptionPickerSheet(QString title, std::vector<PickerOption> options, QString currentKey, OptionSelectCallback onSelect,
                    QString note = {}, QWidget* parent = nullptr);

  bool isBusy() const { return m_busy; }
  const std::vector<PavListRow*>& rows() const { return m_rows; }
  void choose(const QString& key);

 private:
  friend class OptionPickerFlow;

  OptionSelectCallback m_onSelect;
  std::vector<PavListRow*> m_rows;
  bool m_busy = false;
};

}  // namespace qv::core::ui

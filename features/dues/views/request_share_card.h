#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/request_share.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::dues {

// "NEXT $25 · MAR 5 · CLOSED · CUSTOM AMOUNT": the share's status label and
// its tags (a waived share is named once, by its label).
QString shareCardStatusLine(const RequestShare& share);
// The colour role of a share's status.
QColor duesStatusColor(DuesStatus status, const core::AppTheme& theme);

struct RequestShareCardActions {
  std::function<void()> record;        // "Record payment", while something is owed on an open request
  std::function<void()> changeAmount;  // "Change amount"
  std::function<void(const PaymentEntry&)> removeEntry;
};

// One member's share of one request: paid of due, the status line, the
// progress (the installments of a plan), the recorded payments when asked
// for, and the actions the screen hands in.
class RequestShareCard : public core::ui::ThemeAware<QWidget> {
 public:
  using MarkedBy = std::function<std::optional<QString>(const PaymentEntry&)>;

  RequestShareCard(const RequestShare& share, bool showEntries, MarkedBy markedBy, RequestShareCardActions actions,
                   QWidget* parent = nullptr);

  const QString& statusLine() const { return m_statusLine; }
  core::ui::PavButton* recordButton() const { return m_record; }
  core::ui::PavButton* changeButton() const { return m_change; }
  int entryCount() const { return m_entries; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_late;
  QString m_statusLine;
  core::ui::PavButton* m_record = nullptr;
  core::ui::PavButton* m_change = nullptr;
  int m_entries = 0;
};

}  // namespace qv::dues

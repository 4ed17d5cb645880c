#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/ui/base/ink_pressable.h"
#include "features/dues/models/dues_enums.h"
#include "platform/async/task.h"

namespace qv::dues {

// A tappable card of a choice: title (red when destructive), a muted
// description and a chevron.
class CloseChoiceCard : public core::ui::InkPressable {
 public:
  CloseChoiceCard(QString title, QString description, std::function<void()> action, bool destructive,
                  QWidget* parent = nullptr);

  const QString& title() const { return m_title; }
  const QString& description() const { return m_description; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double textWidth(int width) const;

  QString m_title;
  QString m_description;
  bool m_destructive;
};

// Closing a request nothing was collected on: stop collecting, or cancel
// it so that nobody owes it.
class CloseOrCancelSheet : public QWidget {
 public:
  CloseOrCancelSheet(const QString& title, qint64 outstandingCents, QWidget* parent = nullptr);

  CloseChoiceCard* stopCard() const { return m_stop; }
  CloseChoiceCard* cancelCard() const { return m_cancel; }

 private:
  CloseChoiceCard* m_stop;
  CloseChoiceCard* m_cancel;
};

// The choice; none when dismissed.
platform::async::Task<std::optional<CloseChoice>> showCloseOrCancelSheet(QWidget* context, QString title,
                                                                         qint64 outstandingCents);

}  // namespace qv::dues

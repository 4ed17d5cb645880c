#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/payment.h"

namespace qv::core::ui {
class PavIconButton;
}

namespace qv::dues {

// "MAR 5 · CASH APP · BY ANN": the day, the method when there is one and
// who recorded it when given, in capitals.
QString paymentEntryMeta(const PaymentEntry& entry, const std::optional<QString>& recorder);

// One recorded payment: a check, its title and meta line, its amount, and a
// remove button when the screen hands in a remove action (which asks first).
class PaymentEntryRow : public QWidget {
 public:
  PaymentEntryRow(const PaymentEntry& entry, const std::optional<QString>& title,
                  const std::optional<QString>& recorder, std::function<void()> remove, QWidget* parent = nullptr);

  const QString& meta() const { return m_meta; }
  core::ui::PavIconButton* removeButton() const { return m_remove; }

 private:
  QString m_meta;
  core::ui::PavIconButton* m_remove = nullptr;
};

// A label with an amount in its colour; a zero amount is faint whatever the
// colour.
class DuesLegendRow : public QWidget {
 public:
  DuesLegendRow(const QString& label, qint64 amountCents, core::ui::ThemeColor color, QWidget* parent = nullptr);

  QColor amountColor() const;

 private:
  qint64 m_amountCents;
  core::ui::ThemeColor m_color;
};

}  // namespace qv::dues

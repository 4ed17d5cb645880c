#pragma once

#include <QString>

#include "features/teams/views/previews/preview_backend.h"

namespace qv::dues {

// The dues editors on their own, for looking at them: a manager of a team of
// seven players. `screen` is "create-payment-request" (as it opens),
// "create-payment-request-plan" (a total in three payments, the first
// raised through its sheet), or one of the sheets over the team's payments: "record-payment",
// "member-amount", "installment-payment", "close-or-cancel".
class DuesPreview : public teams::previews::RoutedPreview {
 public:
  explicit DuesPreview(const QString& screen, QWidget* parent = nullptr);

  static bool knows(const QString& screen);
  // The names `knows` answers, for a usage line.
  static QString names();

 private:
  void openSheet(const QString& screen);
  void fillPlan();
};

}  // namespace qv::dues

#include "features/import/views/missing_column_card.h"

#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"

namespace qv::importing {

QString missingColumnsBody(const QStringList& missing) {
  return QStringLiteral("It needs ") + missing.join(QStringLiteral(" and ")) +
         QStringLiteral(". Download the template to see the exact header row.");
}

QWidget* missingColumnCard(const QStringList& missing, std::function<void()> startOver) {
  auto* retry = new core::ui::PavButton(QStringLiteral("Try another file"), std::move(startOver),
                                        {.key = QStringLiteral("tryAnotherFile"), .height = 42});
  auto* card = new core::ui::EmptyStateCard(QStringLiteral("That spreadsheet is missing a column."),
                                            missingColumnsBody(missing), {.actions = {retry}});
  card->setObjectName(QStringLiteral("missingColumnCard"));
  return card;
}

}  // namespace qv::importing

/*
 * Offers a team's positions as wrapping pills, led by "Anywhere", which stands for no value. Taps
 * only call the callback; setValue() updates the pills and the caption.
 */
#include "features/teams/views/onboarding/position_chooser.h"

#include <QVBoxLayout>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::teams {

PositionChooser::PositionChooser(QStringList positions, std::optional<QString> value,
                                 std::function<void(std::optional<QString>)> onChange, QWidget* parent)
    : QWidget(parent),
      m_positions(std::move(positions)),
      m_caption(new core::ui::ThemedText(QStringLiteral("POSITION"), {})) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(m_caption);
  std::vector<QWidget*> pills;
  auto* anywhere =
      new core::ui::PavChoicePill(QStringLiteral("Anywhere"), false, [onChange] { onChange(std::nullopt); });
  m_pills.push_back(anywhere);
  // Reads the member because the `positions` parameter has already been moved from.
  for (const QString& position : m_positions) {
    m_pills.push_back(new core::ui::PavChoicePill(position, false, [onChange, position] { onChange(position); }));
  }
  // A vector of pill pointers does not convert to a vector of QWidget pointers, so it is copied
  // one by one.
  for (auto* pill : m_pills) pills.push_back(pill);
  column->addWidget(new core::ui::PavWrap(pills, 8));
  setValue(value);
}

void PositionChooser::setValue(std::optional<QString> value) {
  const bool chosen = value.has_value();
  m_caption->setStyle([chosen](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(chosen ? theme.pav.accent : theme.pav.muted);
  });
  m_pills[0]->setSelected(!value);
  // "Anywhere" takes slot 0, so position 0 is pill 1. A value outside the list selects no pill,
  // though the caption still turns accent.
  for (qsizetype i = 0; i < m_positions.size(); ++i) m_pills[size_t(i) + 1]->setSelected(value == m_positions[i]);
}

}  // namespace qv::teams

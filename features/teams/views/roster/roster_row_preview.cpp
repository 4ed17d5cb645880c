/*
 * Draws a card with the member's own roster row, fed from two sides: values handed to setValues
 * and the account photo watched in render. Both compare the new input with what is held, store it
 * and call showValues, which rewrites the two texts and makes the avatar and the fact rows anew.
 * The constructor lays out the fixed frame once and ends with a first showValues, so the card is
 * filled before either source reports.
 */
#include "features/teams/views/roster/roster_row_preview.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/views/common/team_identity_views.h"
#include "features/teams/views/fields/height_input.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

QString handednessWord(TeamSport sport) {
  switch (sport) {
    case TeamSport::hockey: return QStringLiteral("Shoots");
    case TeamSport::soccer: return QStringLiteral("Foot");
    case TeamSport::baseball:
    case TeamSport::softball: return QStringLiteral("Throws");
    default: return QStringLiteral("Hand");
  }
}

QString handednessLetter(accounts::Handedness handedness) {
  switch (handedness) {
    case accounts::Handedness::left: return QStringLiteral("L");
    case accounts::Handedness::right: return QStringLiteral("R");
    // Whatever is neither left nor right reads "B".
    default: return QStringLiteral("B");
  }
}

void clear(QLayout* layout) { core::ui::clearLayout(layout); }

}  // namespace

// Manager-only wins over position and handedness. An empty position is skipped like an absent one,
// so the join leaves no stray dot: "Goalie" with a left-handed hockey player gives "Goalie ·
// Shoots L", without the position just "Shoots L".
QString rosterPreviewEyebrow(const RosterPreviewValues& values) {
  if (values.managerOnly) return QStringLiteral("Manager");
  QStringList segments;
  if (values.position && !values.position->isEmpty()) segments << *values.position;
  if (values.handedness) {
    segments << handednessWord(values.sport) + QLatin1Char(' ') + handednessLetter(*values.handedness);
  }
  return segments.join(QStringLiteral(" · "));
}

RosterRowPreview::RosterRowPreview(QString teamId, bool standalone, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_standalone(standalone),
      m_avatarSlot(new QWidget),
      m_name(new ui::ThemedText(QString(), [](const core::AppTheme& theme) { return theme.text.titleMedium; },
                                {.alignment = Qt::AlignLeft | Qt::AlignVCenter, .maxLines = 2})),
      m_eyebrow(new ui::ThemedText(QString(),
                                   [](const core::AppTheme& theme) {
                                     return core::eyebrowTextStyle(theme.pav, 10.5, {.color = theme.pav.muted});
                                   })),
      m_facts(new QWidget) {
  setObjectName(QStringLiteral("roster_row_preview"));
  m_eyebrow->setUppercase(true);
  // Both slots get their layouts here because showValues clears and refills them through layout().
  auto* avatarLayout = new QVBoxLayout(m_avatarSlot);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  auto* facts = new QVBoxLayout(m_facts);
  facts->setContentsMargins(0, 0, 0, 0);
  facts->setSpacing(8);

  auto* head = new QHBoxLayout;
  head->setSpacing(14);
  head->addWidget(m_avatarSlot, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(m_name);
  texts->addWidget(m_eyebrow);
  head->addLayout(texts, 1);

  auto* note =
      new ui::ThemedText(QStringLiteral("This is your row as teammates see it."),
                         [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.faint); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(14);
  column->addLayout(head);
  column->addWidget(m_facts);
  column->addWidget(note);
  showValues();
}

// Equal values return early, as showValues would otherwise replace the avatar and the fact rows
// for nothing.
void RosterRowPreview::setValues(const RosterPreviewValues& values) {
  if (values == m_values) return;
  m_values = values;
  showValues();
}

void RosterRowPreview::render() {
  const std::optional<QString> photo = watch(accounts::currentPhotoUrlProvider);
  // m_photoUrl starts empty, so a first render without a photo stops here; the constructor has
  // already shown that state.
  if (photo == m_photoUrl) return;
  m_photoUrl = photo;
  showValues();
}

void RosterRowPreview::showValues() {
  const bool named = !m_values.name.isEmpty();
  m_name->setText(named ? m_values.name : QStringLiteral("Your name"));
  // The flag is captured by value, so the style function stays valid after this call returns. The
  // placeholder name takes the faint color.
  m_name->setStyle([named](const core::AppTheme& theme) {
    return theme.text.titleMedium.withColor(named ? theme.scheme.onSurface : theme.pav.faint);
  });
  const QString eyebrow = rosterPreviewEyebrow(m_values);
  m_eyebrow->setText(eyebrow);
  // A hidden widget takes no room in the layout, so without an eyebrow the name stands alone, with
  // no spacing below it.
  m_eyebrow->setVisible(!eyebrow.isEmpty());

  // Cleared first, or each update would add another avatar beside the last.
  clear(m_avatarSlot->layout());
  m_avatar =
      new JerseyNumberAvatar(m_standalone ? 52 : 60, m_values.number, m_photoUrl.value_or(QString()), m_values.name);
  m_avatarSlot->layout()->addWidget(m_avatar);

  clear(m_facts->layout());
  const std::optional<QString> height =
      m_values.heightInches ? std::optional(formatHeightInches(m_values.heightInches)) : std::nullopt;
  // Tests whether a weight is set, not its size: 180 gives "180 LBS", 0 would give "0 LBS", and an
  // unset one passes no value to its row.
  const std::optional<QString> weight =
      m_values.weightLbs ? std::optional(QString::number(*m_values.weightLbs) + QStringLiteral(" LBS")) : std::nullopt;
  const std::optional<QString> phone = m_values.phone.isEmpty() ? std::nullopt : std::optional(m_values.phone);
  m_height = new LabelledValueRow(QStringLiteral("Height"), height);
  m_weight = new LabelledValueRow(QStringLiteral("Weight"), weight);
  m_phone = new LabelledValueRow(QStringLiteral("Phone"), phone);
  for (QWidget* row :
       {static_cast<QWidget*>(m_height), static_cast<QWidget*>(m_weight), static_cast<QWidget*>(m_phone)})
    m_facts->layout()->addWidget(row);
}

void RosterRowPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.setBrush(theme.scheme.surfaceContainerLow);
  // The 1 wide pen is centered on the outline, so half a pixel of inset keeps the border inside
  // the widget: at width 100 it runs from 0.5 to 99.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace qv::teams

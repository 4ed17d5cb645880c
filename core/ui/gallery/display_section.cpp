/*
 * Builds the gallery's page of display widgets from fixed sample data, with no live source behind
 * it. Small helpers assemble the composite samples, a standings table and a pair of async views,
 * and the section function creates the rest, wraps each in a titled sample and returns them as one
 * widget. Values are chosen to show ordinary states next to edge cases, such as a missing number
 * or an undefined ratio.
 */
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "core/theme/theme_access.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/figures.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/gallery/gallery_blocks.h"
#include "core/ui/gallery/gallery_window.h"
#include "core/ui/layout/themed_text.h"

namespace qv::core::ui {

namespace {

// Stacks the children in the order given. The layout makes them children of the box, so the caller
// has only the box left to place.
QWidget* column(const std::vector<QWidget*>& children, int gap) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(gap);
  for (QWidget* child : children) layout->addWidget(child);
  return box;
}

// The style is passed as a function of the theme instead of a finished style. It captures mono by
// value, so it does not depend on this call's locals.
ThemedText* cell(const QString& text, bool right = false, bool mono = true) {
  return new ThemedText(
      text, [mono](const AppTheme& theme) { return mono ? monoTextStyle(theme.pav, 13) : theme.text.titleSmall; },
      {.alignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
}

QWidget* standings() {
  // Shared by the header and every row, which is what lines the columns up. Only the team column
  // has no fixed width.
  const std::vector<std::optional<double>> widths = {std::nullopt, 50, 50, 50, 60};
  std::vector<QWidget*> rows;
  // The header claims a descending sort on points, and the rows below are already written in that
  // order: 22, 16 and 7. onSort does nothing, so a click does not reorder them.
  rows.push_back(new SortableHeaderRow(
      {QStringLiteral("Team"), QStringLiteral("W"), QStringLiteral("L"), QStringLiteral("T"), QStringLiteral("Pts")},
      widths, {.rightAligned = {1, 2, 3, 4}, .sortedColumn = 4, .ascending = false, .onSort = [](int) {}}));
  const struct {
    const char* team;
    int w, l, t;
    double opacity;
  } teams[] = {{"Comets", 7, 1, 1, 1}, {"Owls", 5, 3, 1, 1}, {"Harbour FC", 2, 6, 1, 0.6}};
  for (const auto& team : teams) {
    // Points are worked out here, three for a win and one for a tie, so 7 wins and 1 tie give 22.
    // The team name is the one cell in the title style and aligned left.
    rows.push_back(new PavTable(widths,
                                {cell(QString::fromLatin1(team.team), false, false),
                                 cell(QString::number(team.w), true), cell(QString::number(team.l), true),
                                 cell(QString::number(team.t), true), cell(QString::number(team.w * 3 + team.t), true)},
                                {.action = [] {}, .opacity = team.opacity}));
  }
  return column(rows, 0);
}

QWidget* asyncViews() {
  using platform::state::AsyncValue;
  // Both views need a builder for their value type, though neither sample state carries a number
  // for it to show.
  const auto builder = [](const int& n) { return galleryText(QString::number(n)); };
  auto* loading = fixedHeight(new AsyncValueView<int>(AsyncValue<int>::loading(), builder), 64);
  // The exception is wrapped directly in a pointer, so the failed state can be shown without
  // anything being thrown.
  auto* failed = fixedHeight(
      new AsyncValueView<int>(AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("offline")), {}),
                              builder, {.errorTitle = QStringLiteral("Your teams didn't load.")}),
      240);
  return column({loading, failed}, 8);
}

}  // namespace

QWidget* createDisplayGallerySection() {
  std::vector<QWidget*> tiles;
  std::vector<QWidget*> badges;
  const Availability values[] = {Availability::inYes, Availability::maybe, Availability::out, Availability::noReply};
  // The bound matches the four entries of values. Tiles run from 7 to 10, while the badges get 7,
  // 47, 87 and 127 to show one to three digits.
  for (int i = 0; i < 4; ++i) {
    tiles.push_back(new AvailabilityTile(QString::number(7 + i), values[i], 30));
    badges.push_back(new RosterNumberBadge(QString::number(7 + i * 40), values[i], 13, 24));
  }
  // A badge without a number, for a player who has none.
  badges.push_back(new RosterNumberBadge(std::nullopt, Availability::noReply, 13, 24));
  badges.push_back(new RosterNumberBadge(QStringLiteral("4"), Availability::inYes, 13, 24, true));

  std::vector<AvailabilityDot> dots;
  // Fourteen dots numbered 2 to 15 go through the four answers in turn, so each colour appears at
  // least three times.
  for (int i = 0; i < 14; ++i)
    dots.push_back({QString::number(i + 2), values[i % 4], QStringLiteral("Player %1").arg(i + 2)});

  auto* stats = galleryRow(
      {new PavStat(QStringLiteral("$1,250"), {.label = QStringLiteral("Collected this season"), .valueSize = 30}),
       new PavStat(QStringLiteral("8"),
                   {.suffix = QStringLiteral("/12"), .label = QStringLiteral("Replied"), .valueSize = 30}),
       new PavStat(QStringLiteral("$40"), {.label = QStringLiteral("Overdue"),
                                           .valueSize = 30,
                                           .valueColor = [](const AppTheme& t) { return t.pav.attendanceOut; }})},
      40);

  // The last bar is all zeros, the case where there is nothing to divide among the answers.
  auto* bars = column({new AvailabilityBar(5, 2, 1, 12, {.labelSuffix = QStringLiteral("going")}),
                       new AvailabilityBar(1, 1, 1, 3), new AvailabilityBar(0, 0, 0, 0)},
                      12);
  // Two ordinary fractions, the second with its own colour and height, then NaN, the result of a
  // ratio such as 0.0 / 0.0.
  auto* progress = column(
      {new PavProgressBar(0.25),
       new PavProgressBar(0.6, {.fillColor = [](const AppTheme& t) { return t.pav.attendanceMaybe; }, .height = 8}),
       new PavProgressBar(std::nan(""))},
      12);

  auto* empty = fixedHeight(new EmptyStateCard(QStringLiteral("No teams yet."),
                                               QStringLiteral("Create a team or join one with an invite link.")),
                            240);

  // The samples appear in the order of this list, each under its title.
  return gallerySection(
      QStringLiteral("Display"),
      {gallerySample(QStringLiteral("Availability bars"), bars),
       gallerySample(QStringLiteral("Availability tiles"), galleryRow(tiles, 8)),
       gallerySample(QStringLiteral("Roster number badges"), galleryRow(badges, 8)),
       gallerySample(QStringLiteral("Availability dots"), new AvailabilityDotRow(dots, 26)),
       gallerySample(QStringLiteral("Stats"), stats), gallerySample(QStringLiteral("Progress bars"), progress),
       gallerySample(QStringLiteral("Table with sortable header"), standings()),
       gallerySample(QStringLiteral("Empty state"), empty),
       gallerySample(QStringLiteral("Async value: loading and error"), asyncViews()),
       gallerySample(QStringLiteral("Spinner"), fixedHeight(paddedSpinner(QMargins(0, 12, 0, 12)), 60))});
}

}  // namespace qv::core::ui

/*
 * Shows two long lists in the gallery: a roster drawn by the stock row delegate and a standings
 * table drawn by a delegate of its own. Both fill a vector with generated records, move it into a
 * RecordListModel and give the view a fixed height, so the list scrolls inside its sample. The
 * stock delegate is fed by the model's ListRow mapping, while StandingsDelegate reads the record
 * itself.
 */
#include <QPainter>
#include <cmath>
#include <vector>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/gallery/gallery_blocks.h"
#include "core/ui/gallery/gallery_window.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "core/ui/lists/pav_list_row_delegate.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"

namespace qv::core::ui {

namespace {

struct Player {
  QString id;
  QString name;
  QString position;
  int number = 0;
};

struct Standing {
  QString team;
  int won = 0, lost = 0, tied = 0;
  // Three for a win and one for a tie: 39 won and 1 tied give 118.
  int points() const { return won * 3 + tied; }
};

QWidget* rosterList() {
  static const char* const positions[] = {"Forward", "Midfield", "Defence", "Keeper"};
  std::vector<Player> players;
  for (int i = 0; i < 10'000; ++i) {
    // The id is the zero-based position and the name counts from 1. Shirt numbers stay within 1 to
    // 99 and repeat, so they can't serve as an id: position 14 gets 98 + 1 = 99, position 15 gets
    // 6 + 1 = 7.
    players.push_back({QString::number(i), QStringLiteral("Player %1").arg(i + 1),
                       QString::fromLatin1(positions[i % 4]), (i * 7) % 99 + 1});
  }
  auto* model = new RecordListModel<Player>([](const Player& p) { return p.id; },
                                            [](const Player& p) {
                                              return ListRow{.title = p.name,
                                                             .subtitle = p.position,
                                                             .value = QStringLiteral("#%1").arg(p.number),
                                                             .icon = QStringLiteral("person")};
                                            });
  model->setRecords(std::move(players));
  auto* view =
      new PavListView(model, new PavListRowDelegate({.twoLines = true, .chevron = true}), {.selectable = true});
  // Must follow setRecords, as the row has to exist first. This is the second row: Player 2,
  // Midfield, #8.
  view->setCurrentIndex(model->index(1));
  return fixedHeight(view, 320);
}

// A feature's own row: a standings line in the table's columns.
class StandingsDelegate : public PavListDelegate {
 public:
  StandingsDelegate() : PavListDelegate({.sidePadding = 0}) {}

 protected:
  static constexpr double kGap = 16;
  static constexpr double kSpace = 14;

  // The index must come from a model of Standing records, because the record is read back as that
  // type.
  void paintRow(QPainter& painter, const Row& row) const override {
    const Standing& standing = recordAt<Standing>(row.index);
    const TextStyle figure = monoTextStyle(row.theme.pav, 13);
    const double widths[] = {50, 50, 50, 60};
    const int values[] = {standing.won, standing.lost, standing.tied, standing.points()};
    QRectF cells = row.rect.adjusted(0, 0, -kGap, -1);  // clear of the scroll bar
    // Places the figures from the right edge inwards, points first, and leaves the rest to the
    // name. With a row from 0 to 400 the cells end at 384, the points take 324 to 384, the ties
    // 258 to 308, the losses 192 to 242 and the wins 126 to 176; the name gets 0 to 110.
    for (int i = 3; i >= 0; --i) {
      const QRectF cell(cells.right() - widths[i], cells.top(), widths[i], cells.height());
      paintText(painter, cell, figure, QString::number(values[i]), {.alignment = Qt::AlignRight | Qt::AlignVCenter});
      cells.setRight(cell.left() - kGap);
    }
    paintText(painter, cells, row.theme.text.titleSmall, standing.team);
  }
  int rowHeight(const AppTheme& theme, const QModelIndex&, int) const override {
    const double line = std::max(theme.text.titleSmall.lineHeight(), monoTextStyle(theme.pav, 13).lineHeight());
    // The extra 1 is the bottom pixel that paintRow keeps out of the cells. A line of 20 gives 20
    // + 28 + 1 = 49.
    return int(std::ceil(line + 2 * kSpace)) + 1;
  }
};

QWidget* standingsList() {
  std::vector<Standing> standings;
  for (int i = 0; i < 500; ++i) {
    // Wins run from 4 to 40, losses from 0 to 28 and ties from 0 to 4. The rows aren't sorted by
    // points: the first has 120, the second 118, the 38th 122.
    standings.push_back({QStringLiteral("Team %1").arg(i + 1), 40 - i % 37, i % 29, i % 5});
  }
  auto* model = new RecordListModel<Standing>([](const Standing& s) { return s.team; },
                                              [](const Standing& s) { return ListRow{.title = s.team}; });
  model->setRecords(std::move(standings));
  return fixedHeight(new PavListView(model, new StandingsDelegate), 240);
}

}  // namespace

QWidget* createListsGallerySection() {
  return gallerySection(QStringLiteral("Lists"),
                        {gallerySample(QStringLiteral("Long list: 10,000 players, one selected"), rosterList()),
                         gallerySample(QStringLiteral("Own rows: 500 standings"), standingsList())});
}

}  // namespace qv::core::ui

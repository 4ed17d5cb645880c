// A list of 100,000 rows: showing it, scrolling a page, and one record
// changing; beside it, a column of 1,000 row widgets for what the list
// replaces.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_scope.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/lists/pav_list_row_delegate.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"

namespace {

using namespace qv::core;
using namespace qv::core::ui;

// The record behind a list row. players() makes the set once, playerModel() turns a record into
// row text, and ShownList puts model and view into a window for the three list benchmarks.
// Equality covers all fields, so a record renamed under the same id compares unequal.
struct Player {
  QString id;
  QString name;
  QString position;
  int number = 0;
  bool operator==(const Player&) const = default;
};

// Built on the first call and kept for the process, so the reference stays valid. Record 50,000
// has 50,000 % 3 = 2 and 50,000 % 99 = 5: a Forward with number 5.
const std::vector<Player>& players() {
  static const std::vector<Player> all = [] {
    std::vector<Player> result;
    for (int i = 0; i < 100'000; ++i) {
      result.push_back({QStringLiteral("player-%1").arg(i), QStringLiteral("Player %1").arg(i),
                        i % 3 ? QStringLiteral("Forward") : QStringLiteral("Keeper"), i % 99});
    }
    return result;
  }();
  return all;
}

RecordListModel<Player>* playerModel() {
  return new RecordListModel<Player>([](const Player& p) { return p.id; },
                                     [](const Player& p) {
                                       return ListRow{.title = p.name,
                                                      .subtitle = p.position,
                                                      .value = QStringLiteral("#%1").arg(p.number),
                                                      .icon = QStringLiteral("person")};
                                     });
}

// A window's worth of list in a scope, shown and painted.
struct ShownList {
  // The layout makes the view a child of this scope, so the view is destroyed with it.
  ThemeScope scope{lightTheme()};
  RecordListModel<Player>* model = playerModel();
  PavListView* view;

  ShownList() {
    model->setRecords(players());
    view = new PavListView(model, new PavListRowDelegate({.twoLines = true, .chevron = true}));
    auto* layout = new QVBoxLayout(&scope);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    scope.resize(800, 900);
    scope.show();
    QApplication::processEvents();
  }
};

void showList(benchmark::State& state) {
  for (auto _ : state) {
    auto list = std::make_unique<ShownList>();
    state.PauseTiming();
    list.reset();  // the teardown is not timed
    state.ResumeTiming();
  }
}
BENCHMARK(showList)->Unit(benchmark::kMillisecond);

void scrollAPage(benchmark::State& state) {
  ShownList list;
  QScrollBar* bar = list.view->verticalScrollBar();
  for (auto _ : state) {
    const int next = bar->value() + bar->pageStep();
    // Wraps to the top when a whole page no longer fits: with a maximum of 1,000 and a page of
    // 300, the values run 0, 300, 600, 900, 0.
    bar->setValue(next > bar->maximum() ? 0 : next);
    // repaint() paints at once, where update() would leave the painting to an event loop that does
    // not run here.
    list.view->viewport()->repaint();
  }
}
BENCHMARK(scrollAPage)->Unit(benchmark::kMillisecond);

// A new value from the database: the same 100,000 records, one renamed.
void updateOneRow(benchmark::State& state) {
  ShownList list;
  // With equally tall rows, half the range puts record 50,000 near the middle of the view, so the
  // renamed row is among those painted.
  list.view->verticalScrollBar()->setValue(list.view->verticalScrollBar()->maximum() / 2);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The copy is made while timing is paused. It starts from the unchanged set and the counter
    // gives a new name, so only record 50,000 differs from the round before.
    std::vector<Player> next = players();
    next[50'000].name = QStringLiteral("Renamed %1").arg(++i);
    state.ResumeTiming();
    list.model->setRecords(std::move(next));
    list.view->viewport()->repaint();
  }
}
BENCHMARK(updateOneRow)->Unit(benchmark::kMillisecond);

// What a list of row widgets costs to show, a hundredth the length.
void showRowWidgets(benchmark::State& state) {
  for (auto _ : state) {
    // Owns what follows through Qt parents: the layout puts the scroll area under the scope, and
    // setWidget() gives the scroll area the column.
    ThemeScope scope(lightTheme());
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setSpacing(0);
    for (int i = 0; i < 1'000; ++i) {
      rows->addWidget(
          new PavListRow(players()[size_t(i)].name,
                         {.icon = QStringLiteral("person"), .value = QStringLiteral("#7"), .chevron = true}));
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(column);
    auto* layout = new QVBoxLayout(&scope);
    layout->addWidget(scroll);
    scope.resize(800, 900);
    scope.show();
    QApplication::processEvents();
  }
}
BENCHMARK(showRowWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerAppFonts();
  // Makes the records ahead of the runs, so their cost falls into no benchmark's time.
  players();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Keystrokes of a fix in the players preview, as a person types them: the
// real screen at 1200 x 800 holds a file of 1,000 or 150,000 rows (every
// 50th repeating the e-mail before it), every row measured; a row in the
// middle that repeats an e-mail has its e-mail field focused, and each
// iteration types one key into it. The time runs from the key press until
// the event loop has run what the key posted and painted what it made dirty.
//   bench_import_preview [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <string>

#include "bench/import/players_screen_bench_support.h"
#include "core/theme/app_fonts.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"
#include "features/import/views/import_players_screen.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/player_import_delegate.h"

namespace {

using namespace qv;
using importing::ImportPlayersScreen;
using importing::bench::runUntil;

QByteArray playersFile(int rows) {
  std::string text = "player_name,email,jersey_number,position\n";
  for (int n = 1; n <= rows; ++n) {
    const int owner = n % 50 ? n : n - 1;
    text += "Player " + std::to_string(n) + ",player" + std::to_string(owner) + "@example.com," +
            std::to_string(n % 100) + ",Forward\n";
  }
  return QByteArray::fromStdString(text);
}

// The screen with a file of `rowCount` rows, measured, and the field of a
// repeating row in its middle focused.
struct ShownFile {
  QTemporaryDir folder;
  std::unique_ptr<ImportPlayersScreen> screen;
  QLineEdit* field = nullptr;
  bool typed = false;  // whether the field holds the letter typed last, across runs

  ShownFile(importing::bench::CoachedTeam& team, int rowCount) {
    const QString path = folder.filePath(QStringLiteral("players%1.csv").arg(rowCount));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(playersFile(rowCount)) < 0) return;
    file.close();
    screen = std::make_unique<ImportPlayersScreen>("t1", std::function<void()>{}, &team.harness.root());
    screen->resize(1200, 800);
    screen->show();
    team.harness.settle();
    team.panels.answers << path;
    auto* choose = screen->findChild<core::ui::PavButton*>(QStringLiteral("chooseFile"));
    if (!choose) return;
    QTest::mouseClick(choose, Qt::LeftButton);
    if (!runUntil([&] { return screen->rows() && screen->rows()->model()->rowCount() == rowCount; }, 60'000)) return;
    importing::ImportRowList* rows = screen->rows();
    if (!runUntil([&] { return rows->allMeasured(); }, 300'000)) return;
    const int repeat = std::max(1, rowCount / 2 / 50) * 50 - 1;
    rows->scrollTo(rows->model()->index(repeat, 0), QAbstractItemView::PositionAtCenter);
    team.harness.settle();
    core::ui::ImportCellField* cell = rows->field(repeat, importing::PlayerImportDelegate::email);
    if (!cell) return;
    field = cell->lineEdit();
    field->setFocus();
    field->end(false);
    team.harness.settle();
  }
};

ShownFile& shownFile(int rowCount) {
  static importing::bench::CoachedTeam team;
  static std::unique_ptr<ShownFile> file;
  static int shownRows = 0;
  if (!file || shownRows != rowCount) {
    file.reset();
    file = std::make_unique<ShownFile>(team, rowCount);
    shownRows = rowCount;
  }
  return *file;
}

// Each key alternately ends and starts the row's repeat, so its issue line
// and choice come and go and the list lays its rows out again.
void fixKeystroke(benchmark::State& state) {
  ShownFile& file = shownFile(int(state.range(0)));
  if (!file.field) {
    state.SkipWithError("the preview did not show the repeating row's field");
    return;
  }
  for (auto _ : state) {
    QTest::keyClick(file.field, file.typed ? Qt::Key_Backspace : Qt::Key_X);
    file.typed = !file.typed;
    // The posted work, then the paint of what the key made dirty.
    QApplication::processEvents();
    QApplication::processEvents();
  }
  state.counters["readyNow"] = file.screen->pipeline().countWithStatus(importing::ImportRowStatus::ready);
}
BENCHMARK(fixKeystroke)->Arg(1000)->Arg(150'000)->Unit(benchmark::kMillisecond);

// Keys typed into the row once it no longer repeats: the row changes, its
// height does not.
void keystrokeInAFixedRow(benchmark::State& state) {
  ShownFile& file = shownFile(int(state.range(0)));
  if (!file.field) {
    state.SkipWithError("the preview did not show the repeating row's field");
    return;
  }
  if (!file.typed) {
    QTest::keyClick(file.field, Qt::Key_X);
    file.typed = true;
  }
  bool second = false;
  for (auto _ : state) {
    QTest::keyClick(file.field, second ? Qt::Key_Backspace : Qt::Key_Y);
    second = !second;
    QApplication::processEvents();
    QApplication::processEvents();
  }
  if (second) QTest::keyClick(file.field, Qt::Key_Backspace);
}
BENCHMARK(keystrokeInAFixedRow)->Arg(1000)->Arg(150'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  core::registerAppFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The players preview of a 10,000-row file: building and showing its list
// (every row measured once, the rows on screen painted and their editors
// opened), and typing one character into the field of a row that repeats
// an e-mail (every row re-checked, the changed row measured again).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_scope.h"
#include "core/ui/lists/record_list_model.h"
#include "features/import/flows/players_file.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/player_import_delegate.h"

namespace {

using namespace qv::importing;
using Model = qv::core::ui::RecordListModel<PlayerImportRow>;

// Every 50th e-mail repeats the one before, so those rows need a fix.
const std::vector<PlayerImportRow>& playerRows() {
  static const std::vector<PlayerImportRow> rows = [] {
    std::string text = "player_name,email,jersey_number,position\n";
    for (int n = 1; n <= 10000; ++n) {
      const std::string email = n % 50 ? "player" + std::to_string(n) : "PLAYER" + std::to_string(n - 1);
      text += "Player " + std::to_string(n) + "," + email + "@example.com," + std::to_string(n % 100) + ",Forward\n";
    }
    return parsePlayersFile(text).rows;
  }();
  return rows;
}

struct ShownPreview {
  qv::core::ThemeScope scope{qv::core::lightTheme()};
  Model* model = new Model([](const PlayerImportRow& row) { return QString::number(row.line); },
                           [](const PlayerImportRow&) { return qv::core::ui::ListRow{}; });
  std::vector<PlayerImportRow> rows = playerRows();
  ImportRowList* list;

  ShownPreview() {
    auto* delegate = new PlayerImportDelegate(true, [this](int index, PlayerImportRow row) {
      rows[size_t(index)] = std::move(row);
      rows = markDuplicateEmails(std::move(rows));
      model->setRecords(rows);
    });
    model->setRecords(rows);
    list = new ImportRowList(model, delegate);
    auto* layout = new QVBoxLayout(&scope);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    scope.resize(1100, 900);
    scope.show();
    QApplication::processEvents();
    QApplication::processEvents();  // the editors of the rows on screen
  }
};

void buildAndShow(benchmark::State& state) {
  int editors = 0;
  for (auto _ : state) {
    auto preview = std::make_unique<ShownPreview>();
    editors = preview->list->openEditorCount();
    state.PauseTiming();
    preview.reset();  // the teardown is not timed
    state.ResumeTiming();
  }
  state.counters["editors"] = editors;
}
BENCHMARK(buildAndShow)->Unit(benchmark::kMillisecond);

// Row 50 (line 51) repeats row 49's e-mail; typing a new one frees it.
void fixOneRow(benchmark::State& state) {
  ShownPreview preview;
  const QModelIndex index = preview.model->index(49, 0);
  int i = 0;
  for (auto _ : state) {
    const QString email = QStringLiteral("fixed%1@example.com").arg(++i % 2 ? i : 0);
    preview.list->rowDelegate()->edit(index, PlayerImportDelegate::email, email);
    QApplication::processEvents();
    preview.list->viewport()->repaint();
  }
}
BENCHMARK(fixOneRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qv::core::registerAppFonts();
  playerRows();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// A 10,000-row players file through the import pipeline to rows with their
// statuses, as the preview gets them: from CSV text, and from an XLSX made
// by LibreOffice (players10k.xlsx; every 50th e-mail repeats the one before).
// The goal is under 200 ms for each. The reading at the size limit, off the
// UI thread: import_file_reading_bench.cpp.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "features/import/flows/players_file.h"
#include "features/import/pipeline/import_file_text.h"

namespace {

std::string playersCsv() {
  std::string text = "player_name,email,jersey_number,position\n";
  for (int n = 1; n <= 10000; ++n) {
    const std::string email = n % 50 ? "player" + std::to_string(n) : "PLAYER" + std::to_string(n - 1);
    text += "Player " + std::to_string(n) + "," + email + "@example.com," + std::to_string(n % 100) + "," +
            (n % 2 ? "Forward" : "Defense") + "\n";
  }
  return text;
}

std::string playersXlsx() {
  std::ifstream file(std::string(QV_BENCH_IMPORT_DIR) + "/players10k.xlsx", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void rowsWithStatuses(benchmark::State& state, const std::string& bytes) {
  int ready = 0;
  for (auto _ : state) {
    const std::string text = qv::importing::importFileText(bytes);
    const auto result = qv::importing::parsePlayersFile(text);
    ready = qv::importing::countRowsWithStatus(result.rows, qv::importing::ImportRowStatus::ready);
    benchmark::DoNotOptimize(ready);
  }
  state.counters["ready"] = ready;
}

void BM_PlayersCsvToRows(benchmark::State& state) {
  static const std::string bytes = playersCsv();
  rowsWithStatuses(state, bytes);
}
BENCHMARK(BM_PlayersCsvToRows)->Unit(benchmark::kMillisecond);

void BM_PlayersXlsxToRows(benchmark::State& state) {
  static const std::string bytes = playersXlsx();
  rowsWithStatuses(state, bytes);
}
BENCHMARK(BM_PlayersXlsxToRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

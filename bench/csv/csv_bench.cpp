// Reading a 10 MB import file: a roster-shaped CSV (quoted names with commas,
// numbers, dates), and the same size of adversarial lines that each open an
// unclosed quote (must stay linear). Run with compare.sh to see a peer reader
// on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "features/import/csv/csv_reader.h"

namespace {

constexpr size_t kTargetBytes = 10 * 1024 * 1024;

std::string rosterCsv() {
  std::string text = "first_name,last_name,email,jersey_number,position,birth_date\n";
  for (size_t i = 0; text.size() < kTargetBytes; ++i) {
    text += "\"Player, " + std::to_string(i) + "\",O'Neil,player" + std::to_string(i) + "@example.com," +
            std::to_string(i % 99) + ",\"Mid \"\"field\"\"\",2011-0" + std::to_string(1 + i % 9) + "-15\n";
  }
  return text;
}

std::string unclosedQuotes() {
  std::string text = "name,number\n";
  while (text.size() < kTargetBytes) text += "\"never closed,7\n";
  return text;
}

void readAndCount(benchmark::State& state, const std::string& text) {
  size_t rows = 0;
  for (auto _ : state) {
    const auto document = qv::importing::readCsv(text);
    rows = document.rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_ReadRosterCsv(benchmark::State& state) {
  static const std::string text = rosterCsv();
  readAndCount(state, text);
}
BENCHMARK(BM_ReadRosterCsv)->Unit(benchmark::kMillisecond);

void BM_ReadUnclosedQuotes(benchmark::State& state) {
  static const std::string text = unclosedQuotes();
  readAndCount(state, text);
}
BENCHMARK(BM_ReadUnclosedQuotes)->Unit(benchmark::kMillisecond);

}  // namespace

// With QV_CSV_BENCH_WRITE=path, writes the roster input there for the peer.
int main(int argc, char** argv) {
  if (const char* path = std::getenv("QV_CSV_BENCH_WRITE")) {
    std::ofstream(path, std::ios::binary) << rosterCsv();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

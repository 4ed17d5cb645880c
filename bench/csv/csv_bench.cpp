// Reading a 10 MB import file: a roster-shaped CSV (quoted names with commas,
// numbers, dates), and the same size of adversarial lines that each open an
// unclosed quote (must stay linear). Run with compare.sh to see a peer reader
// on the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "features/import/csv/csv_reader.h"

namespace {

constexpr size_t kTargetBytes = 10 * 1024 * 1024;

constexpr const char* kRosterHeader = "first_name,last_name,email,jersey_number,position,birth_date\n";

void appendRosterLine(std::string& text, size_t i) {
  text += "\"Player, " + std::to_string(i) + "\",O'Neil,player" + std::to_string(i) + "@example.com," +
          std::to_string(i % 99) + ",\"Mid \"\"field\"\"\",2011-0" + std::to_string(1 + i % 9) + "-15\n";
}

std::string rosterCsv() {
  std::string text = kRosterHeader;
  for (size_t i = 0; text.size() < kTargetBytes; ++i) appendRosterLine(text, i);
  return text;
}

std::string rosterCsvOfRows(size_t rows) {
  std::string text = kRosterHeader;
  for (size_t i = 0; i < rows; ++i) appendRosterLine(text, i);
  return text;
}

// One read of a file, as the scaling script measures a process: prints the
// rows and the seconds the read took.
int readOnce(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto start = std::chrono::steady_clock::now();
  const auto document = qv::importing::readCsv(text);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu %.6f\n", document.rows.size(), seconds);
  return 0;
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
//   bench_csv --write-rows N PATH   writes a roster of N rows to PATH
//   bench_csv --read-once PATH      one read, prints rows and seconds
int main(int argc, char** argv) {
  if (const char* path = std::getenv("QV_CSV_BENCH_WRITE")) {
    std::ofstream(path, std::ios::binary) << rosterCsv();
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--write-rows") == 0) {
    std::ofstream(argv[3], std::ios::binary) << rosterCsvOfRows(std::strtoull(argv[2], nullptr, 10));
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--read-once") == 0) return readOnce(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

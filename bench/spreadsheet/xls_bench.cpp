// Reading the .xls benchmark inputs (bench/spreadsheet/make_xls_input.py)
// into the model through the content-routing entry.
//   bench_xls [google benchmark flags]      inputs from $QV_XLS_BENCH_DIR
//   bench_xls --read-once FILE              one read, prints cells and seconds
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/spreadsheet/file_bytes.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/open/decode_spreadsheet.h"
#include "spreadsheet/xls/blank_workbook.h"

namespace {

using namespace qv::spreadsheet;

std::string inputPath(const std::string& name) {
  const char* folder = std::getenv("QV_XLS_BENCH_DIR");
  return std::string(folder ? folder : "/tmp/xls_bench") + "/" + name + ".xls";
}

std::size_t readWorkbook(std::string bytes) {
  auto workbook = decodeSpreadsheet(std::move(bytes));
  std::size_t cells = 0;
  // Every cell's content is made, as a caller reading the sheet would.
  for (const auto& sheet : sheetsByName(*workbook))
    sheet->visitCells([&](const SheetCell& cell) { cells += cell.content ? 1 : 0; });
  return cells;
}

void BM_ReadXls(benchmark::State& state, const std::string& name) {
  std::string bytes = fileBytes(inputPath(name));
  if (bytes.empty()) return state.SkipWithError("missing input; run make_xls_input.py");
  std::size_t cells = 0;
  for (auto _ : state) cells = readWorkbook(bytes);
  state.counters["cells_per_s"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate);
}

// The fixed cost of every .xls read: the blank package it is built on.
void BM_BlankWorkbook(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(newBlankWorkbook());
}

int once(const char* path) {
  std::string bytes = fileBytes(path);
  auto start = std::chrono::steady_clock::now();
  std::size_t cells = readWorkbook(std::move(bytes));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu %.6f\n", cells, seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--read-once") == 0) return once(argv[2]);
  for (const char* name : {"rows65536", "rows65536_values"})
    benchmark::RegisterBenchmark((std::string("BM_ReadXls/") + name).c_str(), BM_ReadXls, std::string(name))
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_BlankWorkbook", BM_BlankWorkbook)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

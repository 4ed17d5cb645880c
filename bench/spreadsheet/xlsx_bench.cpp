// Reading the benchmark workbooks (bench/spreadsheet/make_inputs.py) into the
// model, against the floor of only inflating the same ZIP entries.
//   bench_xlsx [google benchmark flags]      inputs from $QV_XLSX_BENCH_DIR
//   bench_xlsx --read-once FILE              one read, prints cells and seconds
//   bench_xlsx --inflate-once FILE           one inflate of every entry, each held whole
//   bench_xlsx --stream-inflate-once FILE    the same through one reused 64 KB buffer
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/spreadsheet/file_bytes.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/zip/zip_archive.h"

namespace {

using namespace qv::spreadsheet;

const char* kInputs[] = {"rows100k", "numeric1000", "strings1m", "merges10k", "sheets20k"};

std::string inputPath(const std::string& name) {
  const char* folder = std::getenv("QV_XLSX_BENCH_DIR");
  return std::string(folder ? folder : "/tmp/xlsx_bench") + "/" + name + ".xlsx";
}

std::size_t readWorkbook(std::string bytes) {
  auto workbook = decodeWorkbook(std::move(bytes));
  std::size_t cells = 0;
  // Every cell's content is made, as a caller reading the sheet would.
  for (const auto& sheet : sheetsByName(*workbook))
    sheet->visitCells([&](const SheetCell& cell) { cells += cell.content ? 1 : 0; });
  return cells;
}

std::size_t inflateEntries(std::string bytes) {
  ZipArchive archive = ZipArchive::open(std::move(bytes));
  std::size_t total = 0;
  for (const ZipEntry* entry : archive.entries()) total += archive.read(*entry).size();
  return total;
}

// The streaming floor: the same inflate and checks with no whole-entry
// buffer, so none of the first-touch page faults a held entry costs.
std::size_t streamEntries(std::string bytes) {
  ZipArchive archive = ZipArchive::open(std::move(bytes));
  std::vector<char> room(64 * 1024);
  std::size_t total = 0;
  for (const ZipEntry* entry : archive.entries()) {
    if (entry->isDirectory()) continue;
    ZipEntryReader reader(archive, *entry);
    while (const std::size_t n = reader.next(room)) total += n;
  }
  return total;
}

void BM_Read(benchmark::State& state, const std::string& name) {
  std::string bytes = fileBytes(inputPath(name));
  if (bytes.empty()) return state.SkipWithError("missing input; run make_inputs.py");
  std::size_t cells = 0;
  for (auto _ : state) cells = readWorkbook(bytes);
  state.counters["cells_per_s"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_InflateOnly(benchmark::State& state, const std::string& name) {
  std::string bytes = fileBytes(inputPath(name));
  if (bytes.empty()) return state.SkipWithError("missing input; run make_inputs.py");
  for (auto _ : state) benchmark::DoNotOptimize(inflateEntries(bytes));
}

int once(const char* mode, const char* path) {
  std::string bytes = fileBytes(path);
  auto start = std::chrono::steady_clock::now();
  std::size_t result = std::strcmp(mode, "--read-once") == 0      ? readWorkbook(std::move(bytes))
                       : std::strcmp(mode, "--inflate-once") == 0 ? inflateEntries(std::move(bytes))
                                                                  : streamEntries(std::move(bytes));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu %.6f\n", result, seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    for (const char* mode : {"--read-once", "--inflate-once", "--stream-inflate-once"})
      if (std::strcmp(argv[1], mode) == 0) return once(mode, argv[2]);
  }
  for (const char* name : kInputs) {
    benchmark::RegisterBenchmark((std::string("BM_Read/") + name).c_str(), BM_Read, std::string(name))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_InflateOnly/") + name).c_str(), BM_InflateOnly, std::string(name))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// A postal code lookup as the programs make it from a cold start: the table
// object is new (opened, its index checked, one block checked and read), and
// in the cold case the file's pages are first dropped from the system's
// cache, as after a reboot. The target is a few milliseconds per lookup
// (lookup_ms); read_whole_ratio compares it with merely reading the whole
// table file once, which the table is built to avoid.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/data/postal_table.h"

namespace {

constexpr const char* kCodes[] = {"1000001", "4520961", "0600042", "9071101", "5300001"};

// Asks the system to forget the file's cached pages.
void DropFromCache(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double ReadWholeMilliseconds(bool cold) {
  if (cold) DropFromCache(HAKOBUNE_POSTAL_TABLE);
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(HAKOBUNE_POSTAL_TABLE, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  benchmark::DoNotOptimize(bytes.data());
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_PostalLookupFromStart(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  double lookups = 0, reads = 0;
  size_t n = 0, found = 0;
  for (auto _ : state) {
    const char* code = kCodes[n++ % std::size(kCodes)];
    state.PauseTiming();
    if (cold) DropFromCache(HAKOBUNE_POSTAL_TABLE);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const kakikomi::PostalTable table(HAKOBUNE_POSTAL_TABLE);
    found += table.Lookup(code).size();
    lookups += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    reads += ReadWholeMilliseconds(cold);
    state.ResumeTiming();
  }
  if (found == 0) state.SkipWithError("the table gave no address: is it built?");
  const double iterations = static_cast<double>(state.iterations());
  state.counters["lookup_ms"] = lookups / iterations;
  state.counters["read_whole_ms"] = reads / iterations;
  state.counters["read_whole_ratio"] = lookups / reads;
}
BENCHMARK(BM_PostalLookupFromStart)
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

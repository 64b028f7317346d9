// `kakikomi fill` on entry forms of growing size, as a user runs it: the
// processor time per megabyte of page and the peak memory of the process
// against the page's size. The time should stay flat per megabyte and the
// peak under ten times the page.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Entry-form rows and then page text, `megabytes` in all.
std::string WritePage(int megabytes) {
  const std::string path = "/tmp/kakikomi-fill-bench-" + std::to_string(megabytes) + "mb.html";
  std::string html = "<html><head><meta charset=utf-8></head><body><form><table>";
  static const char* kLabels[] = {"お名前",   "フリガナ",       "郵便番号", "ご住所",
                                  "電話番号", "メールアドレス", "生年月日", "ご職業"};
  for (int i = 0; i < 60; ++i)
    html += std::string("<tr><td>") + kLabels[i % 8] + "</td><td><input type=text name=c" +
            std::to_string(i) + "></td></tr>\n";
  html += "</table></form>";
  const std::string text = "<p>当選者の発表は賞品の発送をもってかえさせていただきます。</p>\n";
  while (html.size() < static_cast<size_t>(megabytes) << 20) html += text;
  html += "</body></html>";
  std::ofstream(path, std::ios::binary) << html;
  return path;
}

// Runs the command once; its processor seconds and peak resident kilobytes.
bool RunFill(const std::string& page, double* seconds, long* peak_kb) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execl(KAKIKOMI_BINARY, "kakikomi", "fill", page.c_str(), "--profile",
            HAKOBUNE_SOURCE_DIR "/examples/profile.json", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  *seconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  *peak_kb = usage.ru_maxrss;
  return true;
}

void BM_FillCommand(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const std::string page = WritePage(megabytes);
  double total = 0;
  long peak_kb = 0;
  for (auto _ : state) {
    double seconds = 0;
    long kb = 0;
    if (!RunFill(page, &seconds, &kb)) {
      state.SkipWithError("kakikomi fill failed");
      break;
    }
    state.SetIterationTime(seconds);
    total += seconds;
    peak_kb = std::max(peak_kb, kb);
  }
  std::remove(page.c_str());
  const double iterations = static_cast<double>(state.iterations());
  state.counters["s_per_MB"] = total / iterations / megabytes;
  state.counters["peak_MB"] = peak_kb / 1024.0;
  state.counters["peak_x_page"] = peak_kb / 1024.0 / megabytes;
}
BENCHMARK(BM_FillCommand)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

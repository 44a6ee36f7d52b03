// A sweep of 100,000 points through the whole command line: reading the options, the values, every
// point's figures and the output in each format (the chart drawn for text).

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace {

std::vector<std::string> sweepArguments(const std::string& format) {
  return {"sweep",         "height2", "--from",      "0.01", "--to",     "1000",
          "--step",        "0.01",    "--frequency", "146",  "--power",  "25",
          "--sensitivity", "0.3",     "--height1",   "50",   "--gain1",  "3",
          "--loss1",       "2",       "--gain2",     "0",    "--loss2",  "1",
          "--terrain",     "S",       "--surface",   "A",    "--format", format};
}

void sweepOf100000Points(benchmark::State& state, const std::string& format, bool chart) {
  std::vector<std::string> arguments = sweepArguments(format);
  if (chart) arguments.emplace_back("--chart");
  const skaldor::cli::OutputFacts facts{false, 80, true};
  std::size_t bytes = 0;
  std::string error;
  // The output is counted and dropped, as /dev/null would take it.
  skaldor::link::Output out([&](std::string_view chunk) {
    bytes += chunk.size();
    benchmark::DoNotOptimize(chunk.data());
    return 0;
  });
  skaldor::link::Output err([&](std::string_view chunk) {
    error += chunk;
    return 0;
  });
  for (auto _ : state) {
    bytes = 0;
    const int status = skaldor::cli::runCommandLine(arguments, facts, out, err);
    if (status != 0) state.SkipWithError(error.c_str());
  }
  state.counters["points"] = 100000;
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Sweep100000Text(benchmark::State& state) {
  sweepOf100000Points(state, "text", true);
}
void BM_Sweep100000Csv(benchmark::State& state) {
  sweepOf100000Points(state, "csv", false);
}
void BM_Sweep100000Json(benchmark::State& state) {
  sweepOf100000Points(state, "json", false);
}

}  // namespace

BENCHMARK(BM_Sweep100000Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep100000Csv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep100000Json)->Unit(benchmark::kMillisecond);

// The value at which one parameter just reaches a range, for each numeric parameter of the
// example link (19.1 miles) for a range of 19 miles: the bisection over the floats alone, without
// reading options or writing output.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "model/link_parameters.h"
#include "model/range_solver.h"

namespace {

skaldor::LinkGains exampleGains() {
  const float entries[] = {25, 0.3f, 50, 3, 2, 20, 0, 1};
  skaldor::LinkGains gain{};
  for (int i = 1; i <= 8; ++i) {
    gain[static_cast<std::size_t>(i)] =
        skaldor::gainOf(i, skaldor::normaliseEntry(i, entries[i - 1]), skaldor::storedLogTen());
  }
  gain[9] = -3;
  gain[10] = -3;
  return gain;
}

void BM_SolveForRange(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  const skaldor::LinkGains gain = exampleGains();
  for (auto _ : state) {
    benchmark::DoNotOptimize(skaldor::solveForRange(number, 146.0f, gain, 19.0f));
  }
}
BENCHMARK(BM_SolveForRange)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// `skaldor solve power --range 19 ...` through the whole command line: reading the options, the
// bisection, the link's figures at the answer and one step short, and the text written out.
void BM_SolveCommand(benchmark::State& state) {
  const std::vector<std::string> arguments = {
      "solve",     "power", "--range", "19", "--frequency", "146", "--sensitivity", "0.3",
      "--height1", "50",    "--gain1", "3",  "--loss1",     "2",   "--height2",     "20",
      "--gain2",   "0",     "--loss2", "1",  "--terrain",   "S",   "--surface",     "A"};
  const skaldor::cli::OutputFacts facts{false, 80, true};
  std::string error;
  skaldor::link::Output out([](std::string_view chunk) {
    benchmark::DoNotOptimize(chunk.data());
    return 0;
  });
  skaldor::link::Output err([&](std::string_view chunk) {
    error += chunk;
    return 0;
  });
  for (auto _ : state) {
    if (skaldor::cli::runCommandLine(arguments, facts, out, err) != 0) {
      state.SkipWithError(error.c_str());
    }
  }
}
BENCHMARK(BM_SolveCommand)->Unit(benchmark::kMicrosecond);

}  // namespace

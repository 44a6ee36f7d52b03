// Throughput of the whole program on a piped-style key stream: every byte a key, the end of the
// stream ending the program, the final screen written out as piped output.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/program_end.h"
#include "console/scripted_keyboard.h"
#include "console/text_screen.h"
#include "flow/calculator.h"

namespace {

// The example link, then `cycles` rounds of re-entering parameters (with a refusal and a restart
// now and then), then Q.
std::string keyStream(int cycles) {
  const std::string firstPass = "146\n25\n0.3\n50\n3\n2\n20\n0\n1\ns\na\n";
  std::string stream = firstPass;
  for (int i = 0; i < cycles; ++i) {
    stream += "3\n100\n9\nc\n1\n12.5\n10\nf\n2.5\n0.25\n11\n6\n35\n";
    if (i % 50 == 49) stream += "f\n" + firstPass;
  }
  stream += "q\n";
  std::replace(stream.begin(), stream.end(), '\n', '\r');  // Enter
  return stream;
}

void BM_PipedKeysThroughTheProgram(benchmark::State& state) {
  const std::string stream = keyStream(static_cast<int>(state.range(0)));
  skaldor::ScriptedKeyboard keyboard(stream);
  for (auto _ : state) {
    keyboard.rewind();
    skaldor::TextScreen screen;
    skaldor::Calculator calculator(screen, keyboard);
    try {
      calculator.run();
    } catch (const skaldor::ProgramEnd& end) {
      benchmark::DoNotOptimize(end.reason);
    }
    std::string output = screen.pipedText();
    benchmark::DoNotOptimize(output.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(stream.size()));
  state.SetLabel("items = keys");
}
BENCHMARK(BM_PipedKeysThroughTheProgram)->Arg(10000);

}  // namespace

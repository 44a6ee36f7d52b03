// Throughput of the whole program on a piped-style key stream: every byte a key, LF as Enter, the
// end of the stream ending the program, the final screen written out as piped output.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "console/keyboard.h"
#include "console/program_end.h"
#include "console/text_screen.h"
#include "flow/calculator.h"

namespace {

class ReplayKeyboard : public skaldor::Keyboard {
 public:
  explicit ReplayKeyboard(const std::string& stream) : stream_(stream) {}

  skaldor::PollResult poll(int) override {
    if (next_ == stream_.size()) throw skaldor::ProgramEnd(skaldor::EndReason::kEndOfInput);
    const char byte = stream_[next_++];
    return {0, std::string(1, byte == '\n' ? '\r' : byte)};
  }
  bool isInteractiveConsole() const override { return false; }
  void awaitKeyBeforeEnd() override {}

 private:
  const std::string& stream_;
  std::size_t next_ = 0;
};

// The example link, then `cycles` rounds of re-entering parameters (with a refusal and a restart
// now and then), then Q.
std::string keyStream(int cycles) {
  const std::string firstPass = "146\n25\n0.3\n50\n3\n2\n20\n0\n1\ns\na\n";
  std::string stream = firstPass;
  for (int i = 0; i < cycles; ++i) {
    stream += "3\n100\n9\nc\n1\n12.5\n10\nf\n2.5\n0.25\n11\n6\n35\n";
    if (i % 50 == 49) stream += "f\n" + firstPass;
  }
  return stream + "q\n";
}

void BM_PipedKeysThroughTheProgram(benchmark::State& state) {
  const std::string stream = keyStream(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    skaldor::TextScreen screen;
    ReplayKeyboard keyboard(stream);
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

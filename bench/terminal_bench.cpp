// The terminal back end's pure parts: decoding typed bytes and turning screen changes into output.
#include <benchmark/benchmark.h>

#include <string>

#include "console/text_screen.h"
#include "platform/key_decoder.h"
#include "platform/screen_renderer.h"

namespace skaldor {
namespace {

// Times the decoding of one mixed input from the first byte to the last key taken, in bytes per
// second rather than keys, as an escape sequence spends several bytes on one key.
void BM_DecodeMixedInput(benchmark::State& state) {
  // Digits, Enter, arrows, function keys, a modified key and UTF-8, as a session might send.
  const std::string input = "146\r25\r\x1b[A\x1b[B\x1bOP\x1b[15~\x1b[1;5C\xc3\xa9\x7f\x1b[3~0.5\r";
  for (auto _ : state) {
    // Built anew for each round, so nothing left undecided by one round can reach the next.
    KeyDecoder decoder(KeyDecoder::Source::kTerminal);
    decoder.feed(input);
    while (decoder.hasKey()) benchmark::DoNotOptimize(decoder.takeKey());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_DecodeMixedInput);

TextScreen filledScreen() {
  TextScreen screen;
  for (int row = 1; row <= 21; ++row) {
    screen.locate(row, 1);
    screen.printText(" 1  Xmtr #1: Power Out (W.)           25          14.0");
  }
  return screen;
}

void BM_RenderFullFrame(benchmark::State& state) {
  const TextScreen screen = filledScreen();
  ScreenRenderer renderer(Charset::kUtf8);
  std::string out;
  for (auto _ : state) {
    out.clear();
    // The screen stays the same between rounds, so without this an update after the first would
    // find no change to draw.
    renderer.invalidate();
    renderer.update(screen, 0, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_RenderFullFrame);

void BM_RenderEchoedKey(benchmark::State& state) {
  TextScreen screen = filledScreen();
  ScreenRenderer renderer(Charset::kUtf8);
  std::string out;
  // Draws the filled screen before timing starts, so the loop measures just the cells changed by a
  // key.
  renderer.update(screen, 0, out);
  int column = 39;
  for (auto _ : state) {
    screen.locate(3, column);
    screen.writeChar('7');
    screen.writeChar(176);
    // Columns run from 39 to 70 and start again, so the writes keep moving over 32 positions of
    // one row.
    column = column == 70 ? 39 : column + 1;
    out.clear();
    renderer.update(screen, 0, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_RenderEchoedKey);

}  // namespace
}  // namespace skaldor

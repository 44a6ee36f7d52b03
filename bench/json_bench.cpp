// The JSON writer alone: one row of JSON Lines as a file of links writes it for each of its rows
// (the example link: its frequency, ten parameters and four figures), and floats as JSON numbers.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <random>
#include <string_view>
#include <vector>

#include "link/json_number.h"
#include "link/link.h"
#include "link/report_json.h"

namespace {

void BM_JsonLinesRow(benchmark::State& state) {
  const skaldor::link::Link link = skaldor::link::readLink(skaldor::link::exampleLink());
  const skaldor::link::LinkFigures figures = skaldor::link::figuresOf(link);
  std::size_t bytes = 0;
  // Counted and dropped, as /dev/null would take it.
  skaldor::link::Output out([&](std::string_view chunk) {
    bytes += chunk.size();
    benchmark::DoNotOptimize(chunk.data());
    return 0;
  });
  const auto batch = skaldor::link::makeJsonBatch(out);
  for (auto _ : state) batch->result(2, link, figures, {});
  out.flush();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_JsonLinesRow);

// Figures of the sizes links have: gains and margins in dB, ranges in miles; whole or not.
void BM_JsonNumber(benchmark::State& state) {
  std::mt19937 chooser(1);
  std::uniform_real_distribution<float> figure(-150.0f, 150.0f);
  std::vector<float> values(1024);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] =
        i % 3 == 0 ? static_cast<float>(static_cast<int>(figure(chooser))) : figure(chooser);
  }
  std::array<char, skaldor::link::kJsonNumberRoom> text{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(skaldor::link::writeJsonNumber(text.data(), values[i]));
    i = (i + 1) % values.size();
  }
}
BENCHMARK(BM_JsonNumber);

}  // namespace

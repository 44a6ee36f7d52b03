// The command line's output: whole chunks handed on as they fill, and a failed write known at
// once.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "link/output.h"

namespace skaldor::link {
namespace {

TEST(Output, EachChunkIsHandedOnAsSoonAsItIsFullAndTheRestOnFlush) {
  std::vector<std::string> chunks;
  Output out([&](std::string_view chunk) {
    chunks.emplace_back(chunk);
    return 0;
  });
  const std::string line(1000, 'x');
  for (int i = 0; i < 150; ++i) out.write(line);
  ASSERT_EQ(chunks.size(), 2U);  // 150,000 bytes: two whole chunks so far
  EXPECT_EQ(chunks[0].size(), Output::kChunkSize);
  EXPECT_EQ(chunks[1].size(), Output::kChunkSize);
  out.write(std::string(3 * Output::kChunkSize, 'y'));  // a piece larger than a chunk
  EXPECT_EQ(chunks.size(), 5U);
  out.flush();
  out.flush();  // nothing left: no empty chunk
  std::size_t total = 0;
  for (const std::string& chunk : chunks) total += chunk.size();
  EXPECT_EQ(total, 150000 + 3 * Output::kChunkSize);
  EXPECT_EQ(chunks.size(), 6U);
}

TEST(Output, AFailedWriteIsThrownWithItsErrorAndTheChunkIsNotWrittenAgain) {
  int calls = 0;
  Output out([&](std::string_view) {
    ++calls;
    return ENOSPC;
  });
  out.write("range");
  EXPECT_EQ(calls, 0);
  try {
    out.flush();
    FAIL() << "no failure";
  } catch (const OutputFailure& failure) {
    EXPECT_EQ(failure.error, ENOSPC);
  }
  out.flush();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace skaldor::link

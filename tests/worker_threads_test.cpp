// The worker threads: every job handed out is done, on a thread of its own, whatever order the
// jobs end in; what a job throws reaches the thread that waits for it, and the others go on.
#include "cli/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace skaldor::cli {
namespace {

TEST(WorkerThreads, EveryJobIsDoneOffTheThreadThatHandsThemOut) {
  constexpr std::size_t kSlots = 8;
  std::vector<int> doneBy(kSlots, 0);
  std::vector<std::thread::id> threads(kSlots);
  WorkerThreads workers(4, kSlots, [&](std::size_t slot) {
    // Later slots end first, so that waiting in order means waiting for the slow ones.
    std::this_thread::sleep_for(std::chrono::milliseconds(kSlots - slot));
    ++doneBy[slot];
    threads[slot] = std::this_thread::get_id();
  });
  ASSERT_EQ(workers.count(), 4U);
  for (int round = 1; round <= 3; ++round) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) workers.start(slot);
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      workers.finish(slot);
      EXPECT_EQ(doneBy[slot], round) << slot;
      EXPECT_NE(threads[slot], std::this_thread::get_id());
    }
  }
  EXPECT_GT(std::set<std::thread::id>(threads.begin(), threads.end()).size(), 1U);
}

TEST(WorkerThreads, WhatAJobThrowsIsThrownToTheThreadThatWaitsForIt) {
  std::atomic<int> done{0};
  WorkerThreads workers(2, 3, [&](std::size_t slot) {
    if (slot == 1) throw std::runtime_error("no room");
    ++done;
  });
  for (std::size_t slot = 0; slot < 3; ++slot) workers.start(slot);
  workers.finish(0);
  EXPECT_THROW(workers.finish(1), std::runtime_error);
  workers.finish(2);
  EXPECT_EQ(done, 2);
  workers.start(1);  // a slot that failed takes a job again
  EXPECT_THROW(workers.finish(1), std::runtime_error);
}

TEST(WorkerThreads, NoneWantedNoneStarted) {
  const WorkerThreads workers(0, 2, [](std::size_t) {});
  EXPECT_EQ(workers.count(), 0U);
}

}  // namespace
}  // namespace skaldor::cli

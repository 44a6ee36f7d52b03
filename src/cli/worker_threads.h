#pragma once
// Threads that work out jobs while the thread that hands them out goes on: each job is a slot
// number, taken up in the order handed out, and its end awaited by number.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace skaldor::cli {

class WorkerThreads {
 public:
  using Work = std::function<void(std::size_t slot)>;

  // Starts up to `wanted` threads that do `work` for the slots from 0 to `slots` - 1. Where the
  // system refuses a thread (no memory for its stack, a limit on threads), those that started
  // are all there are: possibly none.
  WorkerThreads(unsigned wanted, std::size_t slots, Work work);
  // Jobs not yet taken up are dropped, those under way finish; then the threads end.
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  unsigned count() const { return static_cast<unsigned>(threads_.size()); }

  // Hands out the slot's job; the slot must not have one under way.
  void start(std::size_t slot);
  // Waits until the slot's job has ended, and throws what it threw.
  void finish(std::size_t slot);

 private:
  void serve();  // a thread's life: the jobs handed out, one at a time, until the end

  Work work_;
  std::mutex mutex_;
  std::condition_variable handedOut_;
  std::condition_variable ended_;
  std::deque<std::size_t> queue_;
  std::vector<bool> busy_;  // handed out and not yet ended
  std::vector<std::exception_ptr> failures_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace skaldor::cli

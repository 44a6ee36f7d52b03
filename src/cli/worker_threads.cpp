/*
 * Runs slot jobs on a fixed set of threads: start queues a slot, serve takes it up and records its
 * end, finish waits for that. One mutex guards the queue, flags and failures; work_ itself runs
 * outside it.
 */
#include "cli/worker_threads.h"

#include <new>
#include <system_error>
#include <utility>

namespace skaldor::cli {

WorkerThreads::WorkerThreads(unsigned wanted, std::size_t slots, Work work)
    : work_(std::move(work)), busy_(slots, false), failures_(slots) {
  // Nothing may escape here: destroying threads_ with running threads in it would terminate the
  // program.
  try {
    threads_.reserve(wanted);
    while (threads_.size() < wanted) threads_.emplace_back([this] { serve(); });
  } catch (const std::system_error&) {
    // The system would start no more threads.
  } catch (const std::bad_alloc&) {
    // Nor had it the memory for one more.
  }
}

WorkerThreads::~WorkerThreads() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
    queue_.clear();
  }
  handedOut_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerThreads::start(std::size_t slot) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    busy_[slot] = true;
    failures_[slot] = nullptr;
    queue_.push_back(slot);
  }
  handedOut_.notify_one();
}

void WorkerThreads::finish(std::size_t slot) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A slot never started returns at once.
  ended_.wait(lock, [&] { return !busy_[slot]; });
  // Taking the failure out makes a second finish return quietly.
  if (std::exception_ptr failure = std::exchange(failures_[slot], nullptr)) {
    std::rethrow_exception(failure);
  }
}

void WorkerThreads::serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    handedOut_.wait(lock, [&] { return closing_ || !queue_.empty(); });
    if (closing_) return;
    const std::size_t slot = queue_.front();
    queue_.pop_front();
    lock.unlock();
    std::exception_ptr failure;
    try {
      work_(slot);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failures_[slot] = failure;
    busy_[slot] = false;
    // Waiters for different slots share ended_, so waking just one could miss the right one.
    ended_.notify_all();
  }
}

}  // namespace skaldor::cli

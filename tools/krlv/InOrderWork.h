#pragma once

// Items worked on several threads at once, their results taken in the items' order: each as soon
// as it and all before it are done, whatever order the threads finish in.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Calls `work(i)` for each i below `count` on up to `jobs` threads, and `take(i, result)` on the
// calling thread in order of i. What `work` or `take` throws is thrown here, in that order, once
// the threads have stopped.
template <typename Result, typename Work, typename Take>
void WorkInOrder(std::size_t count, unsigned jobs, Work work, Take take)
{
    struct Done {
        std::optional<Result> result;
        std::exception_ptr thrown;
    };
    std::vector<Done> done(count);
    std::vector<bool> finished(count, false);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    bool stop = false;
    const auto worker = [&] {
        for (;;) {
            std::size_t item;
            {
                const std::lock_guard lock(mutex);
                if (stop || next == count)
                    return;
                item = next++;
            }
            Done result;
            try {
                result.result.emplace(work(item));
            } catch (...) {
                result.thrown = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            done[item] = std::move(result);
            finished[item] = true;
            changed.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1u), count);
    for (std::size_t t = 0; t < threadCount; ++t)
        threads.emplace_back(worker);
    try {
        for (std::size_t item = 0; item < count; ++item) {
            Done result;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return finished[item]; });
                result = std::move(done[item]);
            }
            if (result.thrown)
                std::rethrow_exception(result.thrown);
            take(item, std::move(*result.result));
        }
    } catch (...) {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        threads.clear(); // joins them, each once done with the item it holds
        throw;
    }
}

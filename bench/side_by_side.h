#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace dashlings {

/// The results of job(0) to job(count - 1), worked out on all cores. Games have no globals to quarrel over.
template <class Job>
auto sideBySide(int count, const Job& job) {
    std::vector<decltype(job(0))> results(count);
    std::atomic<int> next = 0;
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& worker : workers) {
        worker = std::thread([&] {
            for (int number; (number = next++) < count;) results[number] = job(number);
        });
    }
    for (std::thread& worker : workers) worker.join();
    return results;
}

}  // namespace dashlings

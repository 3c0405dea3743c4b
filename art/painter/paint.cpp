/*
 * Compares each picture's SVG with the hash kept in the ledger and renders only those that differ
 * or whose PNG is gone. The steps depend on their order: stale files are removed first, then due
 * pictures are marked as unpainted and the ledger is saved, then the workers paint, and the ledger
 * is saved again with the new hashes. The workers share the ledger and the report under one mutex.
 */
#include "painter/paint.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "painter/files.h"
#include "painter/render.h"

namespace dashlings::art {
namespace {

/// The hash of the SVG that each PNG was painted from.
using Ledger = std::map<std::string, size_t>;

/// Stands for a picture whose file cannot be trusted.
constexpr size_t kUnpainted = 0;

Ledger readLedger(const std::filesystem::path& file) {
    Ledger ledger;
    std::ifstream in(file);
    size_t hash = 0;
    // A line is a hash, a space and a path; reading the rest of the line lets paths contain
    // spaces. A ledger that is not there reads as empty, so everything is painted.
    for (std::string path; in >> hash >> std::ws && std::getline(in, path);) ledger[path] = hash;
    return ledger;
}

void writeLedger(const std::filesystem::path& file, const Ledger& ledger) {
    std::string text;
    for (const auto& [path, hash] : ledger) text += fmt::format("{} {}\n", hash, path);
    replaceFile(file, text);
}

// Workers draw the next index from a shared counter, so a slow picture holds up only one of them.
// The `jthread`s join when `workers` is destroyed, so the call returns after all work is done.
// `work` must not throw, as that would end the program.
void inParallel(const std::vector<std::string>& paths, const std::function<void(const std::string&)>& work) {
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers;
    // `hardware_concurrency` may return 0 when the number is not known.
    for (unsigned n = std::max(1u, std::thread::hardware_concurrency()); n > 0; --n) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < paths.size(); i = next++) work(paths[i]);
        });
    }
}

}  // namespace

PaintReport paint(const Catalogue::Pictures& pictures, const std::filesystem::path& assets,
                  const std::filesystem::path& ledgerFile) {
    PaintReport report;
    Ledger ledger = readLedger(ledgerFile);
    report.removed = static_cast<int>(std::erase_if(ledger, [&](const auto& entry) {
        if (pictures.contains(entry.first)) return false;
        std::filesystem::remove(assets / entry.first);
        return true;
    }));

    const std::hash<std::string> hashOf;
    std::vector<std::string> due;
    for (const auto& [path, svg] : pictures) {
        // A path that is new to the ledger gets a hash of 0 here.
        if (ledger[path] == hashOf(svg) && std::filesystem::exists(assets / path)) continue;
        ledger[path] = kUnpainted;
        due.push_back(path);
    }
    writeLedger(ledgerFile, ledger);  // in case this run is cut short

    std::mutex mutex;
    inParallel(due, [&](const std::string& path) {
        try {
            // Rendering stays outside the lock, or the workers would wait for each other. If it
            // throws, the entry stays unpainted and the next run tries again.
            replaceFile(assets / path, renderPng(pictures.at(path)));
            const std::lock_guard lock(mutex);
            ledger[path] = hashOf(pictures.at(path));
            ++report.painted;
        } catch (const std::exception& error) {
            const std::lock_guard lock(mutex);
            report.failures.push_back(fmt::format("{}: {}", path, error.what()));
        }
    });
    writeLedger(ledgerFile, ledger);
    return report;
}

}  // namespace dashlings::art

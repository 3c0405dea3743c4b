/*
 * Runs the painter: gathers the pictures in a catalogue, hands them to `paint` with the asset
 * folder and the ledger file, and reports the outcome. Wrong arguments, an exception or a single
 * failed picture make the exit code a failure.
 */
#include <cstdlib>
#include <exception>

#include <fmt/format.h>

#include "painter/families.h"
#include "painter/paint.h"

int main(int argc, char** argv) try {
    using namespace dashlings::art;
    // The program's own name counts as one of the four.
    if (argc != 4) {
        fmt::print(stderr, "usage: dashlings-painter SOURCES ASSETS LEDGER\n");
        return EXIT_FAILURE;
    }
    Catalogue catalogue(argv[1]);
    catalogue.addPlainPictures();
    addCast(catalogue);
    addInterface(catalogue);
    addWorld(catalogue);

    const PaintReport report = paint(catalogue.pictures(), argv[2], argv[3]);
    for (const std::string& failure : report.failures) fmt::print(stderr, "error: {}\n", failure);
    fmt::print("{} pictures: {} painted, {} removed\n", catalogue.pictures().size(), report.painted, report.removed);
    return report.failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return EXIT_FAILURE;
}

/*
 * Compares the tables in the manual's source with what the code computes. ReadManualRows turns the
 * table lines into cells, and the tests pick their rows by content, not by position. A count in
 * each test makes sure that the rows were found at all.
 */
#include "PluginsFilters/KernelDesigner.h"
#include "Tests/Support/Paths.h"
#include "Vireo/Math/ResponseCurves.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Vireo::Testing {
namespace {

/// The rows of the manual's tables, their cells with groff's escapes for spaces and minus signs made plain.
std::vector<std::vector<std::string>> ReadManualRows()
{
    std::ifstream file(SourcePath("Data/Manual/manual.ms"));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '.' || line.find('|') == std::string::npos || line.starts_with("tab("))
            continue;
        // A replacement never contains an escape, so the inner loop comes to an end.
        for (const auto& [escape, plain] : {std::pair{"\\~", " "}, {"\\-", "-"}})
            for (std::size_t at; (at = line.find(escape)) != std::string::npos;)
                line.replace(at, 2, plain);
        std::vector<std::string>& cells = rows.emplace_back();
        std::istringstream stream(line);
        for (std::string cell; std::getline(stream, cell, '|');)
            cells.push_back(cell);
    }
    return rows;
}

TEST(Manual, ListsTheResponsesAsTheMidiPaneNamesThemWithWhereHalfTheTravelGoes)
{
    // As the pane lists them, in the order of their codes.
    const char* const names[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                 "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
    const auto rows = ReadManualRows();
    // The names are indexed by code, so the array needs an entry for each code below
    // kResponseCurvesCount.
    for (int code = 0; code < Math::kResponseCurvesCount; ++code) {
        int found = 0;
        for (const auto& cells : rows) {
            // A row may hold several pairs of name and percentage side by side; the last cell has
            // no right neighbour to read.
            for (std::size_t cell = 0; cell + 1 < cells.size(); ++cell) {
                if (cells[cell] != names[code])
                    continue;
                ++found;
                // Controller value 64 of 127.
                const double half = Math::GetResponseCurveFunctions(code).curve->Evaluate(64.f / 127);
                // A curve that returned its input would give 100 * 64 / 127 = 50.4, for which a
                // printed 50 passes.
                EXPECT_NEAR(std::stod(cells[cell + 1]), 100 * half, 0.5) << names[code];
            }
        }
        EXPECT_EQ(found, 1) << names[code];
    }
}

TEST(Manual, GivesTheDelayOfTheKernelAtEachRateOfItsTable)
{
    int rates = 0;
    for (const auto& cells : ReadManualRows()) {
        if (cells.size() != 3 || !cells[0].ends_with(" kHz") || cells[1].empty() || !std::isdigit(cells[1][0]))
            continue;
        // "44.1 and 48 kHz|128.5|2.9 and 2.7"
        std::istringstream kilohertz(cells[0]), milliseconds(cells[2]);
        // For the row above, 1000 * 128.5 / 44100 = 2.91 ms passes as 2.9 and 1000 * 128.5 / 48000
        // = 2.68 ms as 2.7. Rates and milliseconds are paired by their order, while the delay in
        // samples is shared by the row.
        const double delay = std::stod(cells[1]);
        for (std::string word; kilohertz >> word && word != "kHz";) {
            if (word == "and")
                continue;
            const double rate = std::stod(word) * 1000;
            EXPECT_EQ(delay, PluginsFilters::ChooseBinsCount(rate) + 0.5) << cells[0];
            std::string ms;
            do
                milliseconds >> ms;
            while (ms == "and");
            EXPECT_NEAR(std::stod(ms), 1000 * delay / rate, 0.05) << cells[0];
            ++rates;
        }
    }
    EXPECT_GE(rates, 13);
}

}  // namespace
}  // namespace Vireo::Testing

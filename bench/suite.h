#pragma once

// The benchmark suite: positions reached by play, each kept as an orvak-lab script in
// bench/positions. A script's line "# to-move o" or "# to-move b" names the side to move.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/position.h"
#include "lab/lab_interpreter.h"
#include "lab/notation.h"

namespace orvak::bench {

// One position of the suite.
struct SuitePosition {
    std::string name;
    Position position;
    Side toMove;
};

// Runs a lab script and takes the position it leaves; throws when a line fails.
inline SuitePosition loadScript(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    LabInterpreter lab;
    SuitePosition result{path.stem().string(), {}, Orange};
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        constexpr std::string_view ToMove = "# to-move ";
        if (line.rfind(ToMove, 0) == 0) {
            const std::optional<Side> side =
                parseSide(std::string_view(line).substr(ToMove.size()));
            if (!side) {
                throw std::runtime_error(path.string() + ":" + std::to_string(number) +
                                         ": bad side");
            }
            result.toMove = *side;
        }
        std::ostringstream answer;
        if (!lab.execute(line, answer)) {
            throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " +
                                     answer.str());
        }
    }
    result.position = lab.position();
    return result;
}

// Every script of the suite, in the order of their names. The folder is compiled in.
inline const std::vector<SuitePosition>& suite() {
    static const std::vector<SuitePosition> positions = [] {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(ORVAK_BENCH_POSITIONS)) {
            if (entry.path().extension() == ".lab") {
                paths.push_back(entry.path());
            }
        }
        std::sort(paths.begin(), paths.end());
        std::vector<SuitePosition> loaded;
        for (const auto& path : paths) {
            loaded.push_back(loadScript(path));
        }
        return loaded;
    }();
    return positions;
}

}  // namespace orvak::bench

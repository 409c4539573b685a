#pragma once

#include <string>

#include "platform/platform.h"

namespace orvak::testing {

// The characters of text row `row`, columns first to last (the side panel's ten by default).
inline std::string rowText(const Platform& platform, int row, int first = 1, int last = 10) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        text += platform.readCellChar(column, row);
    }
    return text;
}

}  // namespace orvak::testing

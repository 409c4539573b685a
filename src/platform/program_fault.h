#pragma once

#include <string_view>

namespace orvak {

// Stops the program at once, its last words on the standard error: for a fault of the program
// itself (never for bad input, which gets its reason and loses nothing). Written straight to the
// file, without the buffered streams, which the page would carry for this alone.
[[noreturn]] void stopOnProgramFault(std::string_view words);

}  // namespace orvak

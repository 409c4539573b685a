#include "platform/program_fault.h"

#include <unistd.h>

#include <cstdlib>

namespace orvak {

void stopOnProgramFault(std::string_view words) {
    // Nothing is left to tell a failed write to: the words are all the program can still say.
    for (const std::string_view part :
         {std::string_view("orvak: "), words, std::string_view("\n")}) {
        if (::write(STDERR_FILENO, part.data(), part.size()) < 0) {
            break;
        }
    }
    std::abort();
}

}  // namespace orvak

#include "speech.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#if ORVAK_HAVE_SPEECHD
#include <libspeechd.h>
#endif

#include "model/texts.h"

namespace orvak {

namespace {

// All of `size` bytes to the file descriptor, however the system splits the write.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Written past the C library's buffer, which would take memory from the heap at its first use
// and hold a line back from whoever reads the output as it comes.
void StandardOutputSpeech::say(std::string_view words) {
    if (failed_) {
        return;
    }
    failed_ =
        !writeAll(STDOUT_FILENO, words.data(), words.size()) || !writeAll(STDOUT_FILENO, "\n", 1);
}

#if ORVAK_HAVE_SPEECHD

ServiceSpeech::ServiceSpeech(std::FILE* errors) : errors_(errors) {
    char* error = nullptr;
    SPDConnection* connection =
        spd_open2("orvak", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (connection == nullptr) {
        lost(error != nullptr ? error : "it cannot be reached");
    }
    std::free(error);
    connection_ = connection;
}

ServiceSpeech::~ServiceSpeech() {
    if (connection_ != nullptr) {
        spd_close(static_cast<SPDConnection*>(connection_));
    }
}

void ServiceSpeech::say(std::string_view words) {
    if (connection_ == nullptr) {
        return;
    }
    const std::size_t n = words.size() < sizeof line_ - 1 ? words.size() : sizeof line_ - 1;
    std::memcpy(line_, words.data(), n);
    line_[n] = '\0';
    if (spd_say(static_cast<SPDConnection*>(connection_), SPD_MESSAGE, line_) < 0) {
        spd_close(static_cast<SPDConnection*>(connection_));
        connection_ = nullptr;
        lost("it stopped answering");
    }
}

#else

ServiceSpeech::ServiceSpeech(std::FILE* errors) : errors_(errors) {
    lost("this orvak was built without it");
}

ServiceSpeech::~ServiceSpeech() = default;

void ServiceSpeech::say(std::string_view /*words*/) {}

#endif

void ServiceSpeech::lost(const char* reason) {
    const std::string_view note = texts::SpokenNoSpeechService;
    std::fprintf(errors_, "%.*s (%s)\n", static_cast<int>(note.size()), note.data(), reason);
}

}  // namespace orvak

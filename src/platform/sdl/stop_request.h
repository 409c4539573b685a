#pragma once

namespace orvak {

// A request from outside the program's logic to end the run: the window closed, SIGINT,
// SIGTERM or SIGHUP. The signal handlers only set the flag; the back end acts on it at its next
// service call.
void installStopSignals();
void requestStop();
bool stopRequested();

}  // namespace orvak

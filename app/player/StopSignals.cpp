#include "StopSignals.h"

#include <signal.h>

#include <initializer_list>

namespace morvanlit {

namespace {

// Each write to the store is already committed, so ending here loses nothing; going back to the default and
// raising again ends the process as the signal, which is what a shell running us in a loop expects to see.
void endAsTheSignal(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void installStopSignals() {
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction stop {};
        stop.sa_handler = endAsTheSignal;
        sigemptyset(&stop.sa_mask);
        sigaction(signal, &stop, nullptr);
    }
}

} // namespace morvanlit

#pragma once
// Interrupting a scripted run: Ctrl-C and `timeout` must end it at once.

namespace morvanlit {

/// Makes SIGINT and SIGTERM end the process at once, as the signal itself (a shell reports 130 and 143), even once
/// the engine has started: SDL's event subsystem only takes over signals left at their default, and turns them
/// into a quit event that nothing reads in a scripted run. A signal the caller set to be ignored stays ignored.
/// Call it before the engine starts.
void installStopSignals();

} // namespace morvanlit

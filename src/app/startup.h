#pragma once

#include <functional>

// The program from start to end: makes the application object (its version data and the
// shared menu bar), builds the main window through its shared instance, runs the event loop
// and returns the exit code of the quit request. `started`, when given, runs once the main
// window is up and before the loop starts (tests use it).
int RunZozado(int &argc, char **argv, const std::function<void()> &started = {});

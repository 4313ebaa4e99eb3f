#pragma once

#include <string>

// Where C++ exceptions were thrown, for the log's exception lines and the error reports.
// Every throw in the process records its call stack as it starts (the unwinding that
// follows loses it); a handler asks for the stack of the exception it is handling, which
// reads as one frame a line, innermost first, with file and line where the debug
// information has them:
//
//     #0 std::vector<int>::at(unsigned long) at /usr/include/c++/12/bits/stl_vector.h:1124
//     #1 Elevator_Ctl::Update() at src/elevator/Elevator_Ctl.cpp:120
//
// The recording is the desktop's: it stands in for the C++ runtime's own throw (the linker
// takes this library's definition over the runtime's), keeps the last few stacks per
// thread and costs a few microseconds a throw. Names are resolved only when asked for.
class ThrowTrace {
public:
    // The stack trace of the exception being handled; empty outside a handler, or when its
    // throw was not recorded.
    static std::string OfCurrentException();
};

#pragma once

// A window class and its shared-instance accessor share one name (winMain and winMain()), as
// the program's design names them. A function of a class's name hides the class's constructor
// from plain lookup, which is the point: `winMain()` is the accessor, and code that means the
// class writes `class winMain`. -Wshadow warns about every such declaration, so each accessor
// is declared through this macro, which says once that the hiding is meant.
#define ZOZADO_SHARED_INSTANCE_ACCESSOR(Class)                                                               \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wshadow\"") Class *Class();            \
    _Pragma("GCC diagnostic pop")

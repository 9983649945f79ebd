// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the benchmarks: opaque inputs, and the set-up of those that
// drive windows.
#pragma once

namespace quillmark {

// Inputs pass through a volatile so the computations cannot be folded away.
template <class T>
T Opaque(T value) {
    volatile T held = value;
    return held;
}

}  // namespace quillmark

#ifdef QUILLMARK_BENCH_WINDOWS
#include <QApplication>
#include <cstdlib>

#include "app/calculator_form.h"

namespace quillmark {

// One offscreen application for every window benchmark of the run.
inline void EnsureQtApplication() {
    static int argc = 1;
    static char name[] = "quillmark_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* app = new QApplication(argc, argv);
        ApplyQuillmarkLook();
        return app;
    }();
    (void)application;
}

}  // namespace quillmark
#endif

// SPDX-License-Identifier: GPL-2.0-or-later
// The sanitizers' options, built into every program of the sanitized build. The
// environment (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS) still overrides them.
extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// Only one-time allocations inside system libraries are suppressed; see the file.
const char* __lsan_default_options() { return "suppressions=" QUORVANE_LSAN_SUPPRESSIONS; }

}  // extern "C"

// What the sanitizers must know when a JVM runs inside the test process.
// The JVM handles SIGSEGV itself (stack banging, implicit null checks), so
// the address sanitizer leaves that signal to it; what the JVM allocates for
// the life of the process is not a leak of ours. Without sanitizers these
// functions are never called.

extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

__attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

}  // extern "C"

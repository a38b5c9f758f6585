// Built into every program of a sanitizer build. Fontconfig keeps what it has looked up for the
// life of the process (the fonts of the print-outs drawn as pages) and frees none of it before
// exit, which the leak checker would otherwise report as our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

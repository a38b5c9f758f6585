// Built into the programs only in sanitizer builds. Fontconfig keeps the fonts it has looked up
// for the life of the process, and the drawing library holds on to them in its font cache;
// nothing frees them before exit, which the leak checker would otherwise report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

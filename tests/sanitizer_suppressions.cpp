// Cairo keeps every font it has resolved, and fontconfig its parsed
// configuration, for the life of the process; LeakSanitizer reports those
// blocks at exit. Only memory that fontconfig allocated is excused, so a
// surface or context that the library forgets to free is still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

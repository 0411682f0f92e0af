// Built into the program only with the sanitizers. Leaks are checked when the
// program ends wherever it runs, also where no environment can name
// suppressions (a score server replays runs with an empty one). The caches
// that system libraries keep for the life of the process and never free are
// not ours to report; tests/lsan.supp names the same ones for the test programs.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

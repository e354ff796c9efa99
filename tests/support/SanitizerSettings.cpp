// What the leak check needs to get along with the graphics driver and the desktop.
#ifdef __SANITIZE_ADDRESS__

// The driver holds memory in its globals. Once it is unloaded, all that would be taken for lost.
extern "C" int dlclose(void*) { return 0; }

// GCC 12's sanitizer now and then misjudges the bounds of a loaded library's thread-local storage, and crashes on it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// A window left open on a display that has gone never closes the desktop bus client that SDL opened for it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

#endif

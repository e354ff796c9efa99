#ifdef __SANITIZE_ADDRESS__
// The graphics driver holds memory in its globals. Once it is unloaded, the leak check would take all that for lost.
extern "C" int dlclose(void*) { return 0; }
#endif

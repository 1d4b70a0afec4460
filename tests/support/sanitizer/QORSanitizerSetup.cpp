// SDL and Mesa unload the GL libraries when the last OpenGL window closes. Memory that those
// libraries still point at from their own data then looks lost to LeakSanitizer, under frames
// without a name. Under the sanitizers the tests keep every library loaded instead.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif

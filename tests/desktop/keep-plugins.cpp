// Preloaded into the gallery of the rough-handling run, and linked into the web view's desktop tests: libraries stay
// loaded until the process ends, so that the leak checker still finds what their globals hold and can name the code
// that allocated it. Otherwise Qt's plugins and the OpenGL driver are gone by then, and what they kept reads as a
// leak of an unknown module.
extern "C" int dlclose(void*)
{
    return 0;
}

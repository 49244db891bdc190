// For every test program that runs the web engine.

// The engine deletes some of its own objects through a base class without a virtual destructor.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

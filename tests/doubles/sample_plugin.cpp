// A plug-in file for the tests: nothing but a library with a version block.

extern "C" __declspec(dllexport) int SamplePluginVersion()
{
    return 1;
}

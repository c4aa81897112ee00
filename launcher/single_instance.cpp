#include "launcher/single_instance.h"

#include "launcher/instance_mutex_name.h"
#include "launcher/launcher.h"

HANDLE g_instanceMutex = nullptr;

// The guard's own version test: true where the "Global\" prefix may be used.
static bool GlobalNamespaceAvailable(Launcher& launcher)
{
    return launcher.CheckOsVersion(9, 0, 5, 0, 0);
}

// The mutex is never owned or waited on: that the named object exists is the whole mark.
// A mutex that cannot be created is reported like a running instance.
bool Launcher::IsAlreadyRunning(const char* mutexName, bool useGlobalNamespace)
{
    bool globalNamespace = GlobalNamespaceAvailable(*this) && useGlobalNamespace;
    char name[kInstanceMutexNameSize];
    BuildInstanceMutexName(mutexName, globalNamespace, name, sizeof name);

    g_instanceMutex = CreateMutexA(nullptr, FALSE, name);
    if (!g_instanceMutex)
        return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Our handle would keep the other launcher's mutex alive after it has gone.
        CloseHandle(g_instanceMutex);
        g_instanceMutex = nullptr;
        return true;
    }
    return false;
}

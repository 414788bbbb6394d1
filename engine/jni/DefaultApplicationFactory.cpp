#include "jni/HostEntries.h"

#include "base/Log.h"

// Programs that link the engine without a game (tools, most tests) still link;
// a library with an application defines the real factory, which wins.
__attribute__((weak)) engine::Application* gildmarchCreateApplication()
{
    engine::log("HostRenderer: this library defines no application");
    return nullptr;
}

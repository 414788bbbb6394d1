#include "network/MainThreadPost.h"

#include "base/Log.h"

namespace engine {

std::function<void(std::function<void()>)> defaultMainThreadPoster()
{
    return [](std::function<void()>) { log("HttpClient: no main-thread queue; a completion was dropped"); };
}

}  // namespace engine

/*
 * Wraps the director's scheduler in a function; both are looked up when a task is posted, not
 * earlier.
 */
#include "network/MainThreadPost.h"

#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace engine {

std::function<void(std::function<void()>)> defaultMainThreadPoster()
{
    return [](std::function<void()> task) {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(task));
    };
}

}  // namespace engine

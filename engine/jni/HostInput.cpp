#include "jni/HostInput.h"

#include "base/Log.h"

namespace engine {
namespace {

// Until the engine's input entry is linked in, host input is logged once per
// kind and otherwise dropped.
void reportUnwired(const char* kind)
{
    static bool touchesReported = false, keysReported = false, textReported = false;
    bool& reported = kind[0] == 't' && kind[1] == 'o' ? touchesReported : kind[0] == 'b' ? keysReported : textReported;
    if (!reported) {
        reported = true;
        log("HostRenderer: %s input has no engine entry yet; dropped", kind);
    }
}

}  // namespace

void deliverTouches(TouchPhase, int, const int*, const float*, const float*)
{
    reportUnwired("touch");
}

void deliverKeyBack()
{
    reportUnwired("back key");
}

void deliverText(const std::string&)
{
    reportUnwired("text");
}

void deliverDeleteBackward()
{
    reportUnwired("text");
}

}  // namespace engine

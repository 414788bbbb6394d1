#include "jni/HostRenderer.h"

#include "base/Log.h"

namespace engine {
namespace {

// Placeholder until the engine's application and director are linked in:
// it refuses to start, so the host reports a clear failure.
class UnavailableRuntime : public HostRuntime {
public:
    bool start(int, int) override
    {
        log("HostRenderer: no engine application runtime is available");
        return false;
    }
    void frame(float) override {}
    void touches(TouchPhase, int, const int*, const float*, const float*) override {}
    void keyBack() override {}
    void insertText(const std::string&) override {}
    void deleteBackward() override {}
    void enterBackground() override {}
    void enterForeground() override {}
};

}  // namespace

std::unique_ptr<HostRuntime> createEngineHostRuntime()
{
    return std::make_unique<UnavailableRuntime>();
}

}  // namespace engine

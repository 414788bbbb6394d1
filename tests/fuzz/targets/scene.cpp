// Scene files (JSON under the game's .ccbi names) through the default loaders,
// timelines included; the tree is stepped for a few frames.
#include "FuzzSupport.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->resetToStage({320, 568});
    engine::RefPtr<engine::SceneReader> reader(engine::SceneReader::create(engine::NodeLoaderLibrary::createDefault()));
    engine::Node* root = reader->readNodeGraphFromText(fuzz::text(data, size), "Fuzz.ccbi");
    if (root) {
        scene->addChild(root);
        for (int frame = 0; frame < 3; ++frame) director->mainLoop(1.0f / 30);
    }
    director->reset();
    return 0;
}

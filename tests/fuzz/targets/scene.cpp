// Scene files (JSON under the game's .ccbi names) through the default loaders,
// timelines included; the tree is stepped for a few frames. An input holds
// several files split at NUL bytes (no JSON text holds one): the first is
// read, the others lie beside it as F1.ccbi, F2.ccbi, ... for it to embed.
// Invariant: a read tree, embedded files counted in, keeps within the
// reader's node budget and depth.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"

namespace {

constexpr int kMostFiles = 8;

const std::filesystem::path& folder()
{
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("gildmarch-fuzz-scene-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        engine::FileUtils::getInstance()->addSearchPath(path.string(), true);
        return path;
    }();
    return dir;
}

// Writes the embeddable files; answers the text of the first.
std::string layOutFiles(std::string_view input)
{
    size_t cut = input.find('\0');
    const std::string first(input.substr(0, cut));
    for (int n = 1; n < kMostFiles; ++n) {
        std::string text;
        if (cut != std::string_view::npos) {
            const size_t next = input.find('\0', cut + 1);
            text = input.substr(cut + 1, next == std::string_view::npos ? std::string_view::npos : next - cut - 1);
            cut = next;
        }
        std::ofstream(folder() / ("F" + std::to_string(n) + ".ccbi"), std::ios::binary) << text;
    }
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return first;
}

void measure(engine::Node* node, size_t depth, size_t& nodes, size_t& deepest)
{
    ++nodes;
    deepest = std::max(deepest, depth);
    for (engine::Node* child : node->getChildren()) measure(child, depth + 1, nodes, deepest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    const std::string text = layOutFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->resetToStage({320, 568});
    engine::RefPtr<engine::SceneReader> reader(engine::SceneReader::create(engine::NodeLoaderLibrary::createDefault()));
    engine::Node* root = reader->readNodeGraphFromText(text, "Fuzz.ccbi");
    if (root) {
        size_t nodes = 0, deepest = 0;
        measure(root, 1, nodes, deepest);
        fuzz::require(nodes <= engine::SceneReader::MAX_NODES, "a read tree keeps within the node budget");
        fuzz::require(deepest <= engine::SceneReader::MAX_NODE_DEPTH, "a read tree keeps within the depth limit");
        scene->addChild(root);
        for (int frame = 0; frame < 3; ++frame) director->mainLoop(1.0f / 30);
    }
    director->reset();
    return 0;
}

#pragma once
#include "scenefile/NodeLoader.h"

namespace engine {

// Builds "ParticleSystem" elements from a particle property list ("file",
// read when the node is made); then "duration", "emissionRate", "life",
// "lifeVar", "totalParticles", "gravity" and "autoRemoveOnFinish".
class ParticleSystemLoader : public NodeLoader {
public:
    static ParticleSystemLoader* loader();
    // Null (the element is skipped) without a readable "file".
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;
};

}  // namespace engine

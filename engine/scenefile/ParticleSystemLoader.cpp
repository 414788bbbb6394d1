/*
 * Builds a particle system from its particle file and then adjusts it from the other properties.
 * The file is needed to construct the node, so createNode reads it from the reader's current
 * properties before onHandleProperty sees the rest. Numbers are checked against their ranges
 * before a setter is called, and names not listed here go to NodeLoader.
 */
#include "scenefile/ParticleSystemLoader.h"

#include "effects/ParticleSystem.h"
#include "scenefile/SceneReader.h"

namespace engine {

ParticleSystemLoader* ParticleSystemLoader::loader() { return createAutoreleased<ParticleSystemLoader>(); }

Node* ParticleSystemLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    std::string file;
    if (!reader->getCurrentProperties().member("file").toString(file) || file.empty()) {
        reader->reportProblem("a particle system needs its \"file\"");
        return nullptr;
    }
    // Checked before the file is opened, so a name such as "../fire.plist" is refused with a
    // message of its own.
    if (!SceneReader::isSafeResourceName(file)) {
        reader->reportProblem("particle file name '" + file + "' leaves the search paths");
        return nullptr;
    }
    return ParticleSystem::create(file);
}

NodeLoader::PropertyResult ParticleSystemLoader::onHandleProperty(Node* node, const std::string& name,
                                                                  const SceneValue& value, SceneReader* reader)
{
    auto* particles = dynamic_cast<ParticleSystem*>(node);
    if (!particles) return NodeLoader::onHandleProperty(node, name, value, reader);
    float number = 0;
    int count = 0;
    bool flag = false;
    Vec2 gravity;
    if (name == "file") {
        return value.isString() ? PropertyResult::Taken : PropertyResult::BadValue;  // used in createNode
    } else if (name == "duration") {
        // -1 emits for ever.
        if (!value.toFloat(number) || (number < 0 && number != ParticleSystem::DURATION_INFINITY)) {
            return PropertyResult::BadValue;
        }
        particles->setDuration(number);
    } else if (name == "emissionRate" || name == "life" || name == "lifeVar") {
        // These three share one rule: zero is accepted, anything below it is a bad value.
        if (!value.toFloat(number) || number < 0) return PropertyResult::BadValue;
        if (name == "emissionRate") particles->setEmissionRate(number);
        else if (name == "life") particles->setLife(number);
        else particles->setLifeVar(number);
    } else if (name == "totalParticles") {
        // The range is checked while the count is still signed; cast to unsigned first, -1 would
        // turn into a huge number.
        if (!value.toInt(count) || count <= 0 || count > static_cast<int>(ParticleSystem::MAX_PARTICLES_LIMIT)) {
            return PropertyResult::BadValue;
        }
        particles->setTotalParticles(static_cast<unsigned int>(count));
    } else if (name == "gravity") {
        if (!value.toVec2(gravity)) return PropertyResult::BadValue;
        particles->setGravity(gravity);
    } else if (name == "autoRemoveOnFinish") {
        if (!value.toBool(flag)) return PropertyResult::BadValue;
        particles->setAutoRemoveOnFinish(flag);
    } else {
        // Returns the base's answer directly, because the Taken below would hide an Unknown or
        // BadValue from it.
        return NodeLoader::onHandleProperty(node, name, value, reader);
    }
    return PropertyResult::Taken;
}

}  // namespace engine

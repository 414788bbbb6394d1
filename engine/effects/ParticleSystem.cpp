#include "effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "textures/ResourcePath.h"
#include "textures/TextureCache.h"

namespace engine {

namespace {
float number(Dictionary* dict, const char* key, float fallback = 0)
{
    const String* value = dict->valueForKey(key);
    if (!value || value->getString().empty()) return fallback;
    const float parsed = float(std::strtod(value->getCString(), nullptr));
    return std::isfinite(parsed) ? parsed : fallback;
}

// Each list is read once: the game makes a system from the same few lists
// for every card on every cast. The lists are never changed after reading.
Dictionary* particleList(const std::string& path)
{
    static std::unordered_map<std::string, RefPtr<Dictionary>> lists;
    auto known = lists.find(path);
    if (known != lists.end()) return known->second.get();
    Dictionary* dict = ResourcePath::readPropertyList(path);
    if (dict) lists.emplace(path, dict);
    return dict;
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    const std::string path = ResourcePath::fullPathFor(plistFile);
    Dictionary* dict = particleList(path);
    auto* system = new ParticleSystem();
    if (dict && system->initWithDictionary(dict, path)) return static_cast<ParticleSystem*>(system->autorelease());
    delete system;
    log("ParticleSystem: cannot load %s", plistFile.c_str());
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int total)
{
    auto* system = new ParticleSystem();
    if (system->initWithTotalParticles(total)) return static_cast<ParticleSystem*>(system->autorelease());
    delete system;
    return nullptr;
}

bool ParticleSystem::initWithTotalParticles(unsigned int total)
{
    if (total == 0 || !Node::init()) return false;
    setTotalParticles(total);
    _active = true;
    _elapsed = 0;
    return true;
}

bool ParticleSystem::initWithDictionary(Dictionary* dict, const std::string& plistPath)
{
    const float maxParticles = number(dict, "maxParticles");
    if (!(maxParticles >= 1) || !initWithTotalParticles(unsigned(std::min(maxParticles, float(MAX_PARTICLES_LIMIT))))) {
        return false;
    }
    _duration = number(dict, "duration", DURATION_INFINITY);
    _life = std::max(0.0f, number(dict, "particleLifespan"));
    _lifeVar = number(dict, "particleLifespanVariance");
    _angle = number(dict, "angle");
    _angleVar = number(dict, "angleVariance");
    _speed = number(dict, "speed");
    _speedVar = number(dict, "speedVariance");
    _gravity = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    _positionVar = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));
    _startSize = number(dict, "startParticleSize", 1);
    // Emission spreads the particles over one life time.
    _emissionRate = _life > 0 ? float(_totalParticles) / _life : float(_totalParticles);
    const String* textureName = dict->valueForKey("textureFileName");
    if (textureName && !textureName->getString().empty()) {
        // Headless the picture is optional: a missing one is logged by the cache and skipped.
        const std::string beside = ResourcePath::relativeTo(textureName->getString(), plistPath);
        _texture = TextureCache::getInstance()->addImage(ResourcePath::fullPathFor(beside).empty() ? textureName->getString() : beside);
    }
    return true;
}

void ParticleSystem::setTotalParticles(unsigned int total)
{
    _totalParticles = std::min(total, MAX_PARTICLES_LIMIT);
    if (_particles.size() > _totalParticles) _particles.resize(_totalParticles);
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::stopSystem()
{
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt)
{
    if (!(dt >= 0)) return;
    emit(dt);
    age(dt);
    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::emit(float dt)
{
    if (!_active || _emissionRate <= 0) return;
    const float interval = 1.0f / _emissionRate;
    if (_particles.size() < _totalParticles) _emitCounter += dt;
    while (_particles.size() < _totalParticles && _emitCounter > interval) {
        addParticle();
        _emitCounter -= interval;
    }
    _elapsed += dt;
    if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
}

void ParticleSystem::age(float dt)
{
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        p.velocity += _gravity * dt;
        p.position += p.velocity * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     _particles.end());
}

float ParticleSystem::randomMinus1To1()
{
    return float(_random() - _random.min()) / float(_random.max() - _random.min()) * 2 - 1;
}

void ParticleSystem::addParticle()
{
    Particle p;
    p.timeToLive = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    p.position = Vec2(_positionVar.x * randomMinus1To1(), _positionVar.y * randomMinus1To1());
    const float radians = (_angle + _angleVar * randomMinus1To1()) * 3.14159265f / 180;
    const float speed = _speed + _speedVar * randomMinus1To1();
    p.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    p.size = _startSize;
    _particles.push_back(p);
}

}  // namespace engine

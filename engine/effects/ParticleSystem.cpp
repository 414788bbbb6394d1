/*
 * Emits, ages and draws small textured quads from an emitter's settings. create() takes the
 * property list from a shared cache and initWithDictionary turns its texts into settings. Entering
 * the stage schedules update, which emits first and ages second, both working on the one particle
 * vector that draw reads. The active flag governs new particles only, so those already alive
 * finish their time after a stop. Positions are kept relative to the emitter's origin, and draw
 * decides whether a particle follows the emitter.
 */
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
#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"
#include "textures/Image.h"
#include "textures/ResourcePath.h"
#include "textures/TextureCache.h"

namespace engine {

namespace {
// A missing, empty or non-finite value gives the fallback, but text that is not a number parses as
// 0 and does not.
float number(Dictionary* dict, const char* key, float fallback = 0)
{
    const String* value = dict->valueForKey(key);
    if (!value || value->getString().empty()) return fallback;
    const float parsed = float(std::strtod(value->getCString(), nullptr));
    return std::isfinite(parsed) ? parsed : fallback;
}

// Each channel falls back by itself, so a list may give just "startColorRed" and keep the other
// three defaults.
Color4F color(Dictionary* dict, const std::string& prefix, const Color4F& fallback)
{
    return Color4F(number(dict, (prefix + "Red").c_str(), fallback.r), number(dict, (prefix + "Green").c_str(), fallback.g),
                   number(dict, (prefix + "Blue").c_str(), fallback.b), number(dict, (prefix + "Alpha").c_str(), fallback.a));
}

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// A soft white dot for systems whose file names no picture.
Texture2D* defaultParticleTexture()
{
    // Built on the first call and held by the static reference from then on, so all systems
    // without a picture share it.
    static RefPtr<Texture2D> dot = [] {
        constexpr int kSide = 32;
        Image* image = Image::createFilled(kSide, kSide, 255, 255, 255, 0);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float dx = (float(x) + 0.5f) / kSide * 2 - 1, dy = (float(y) + 0.5f) / kSide * 2 - 1;
                // Pixel centres are mapped to -1..1 and alpha falls with distance from the middle.
                // Pixel (16, 16) has dx = dy = 0.03125, a distance of about 0.044 and alpha 244; a
                // corner lies about 1.37 away and clamps to 0.
                const float fade = clamp01(1 - std::sqrt(dx * dx + dy * dy));
                image->setPixel(x, y, 255, 255, 255, uint8_t(std::lround(fade * 255)));
            }
        }
        RefPtr<Texture2D> made = Texture2D::createWithImage(image);
        made->setPath("<particle>");
        return made;
    }();
    return dot.get();
}

// Each list is read once: the game makes a system from the same few lists
// for every card on every cast. The lists are never changed after reading.
Dictionary* particleList(const std::string& path)
{
    static std::unordered_map<std::string, RefPtr<Dictionary>> lists;
    auto known = lists.find(path);
    if (known != lists.end()) return known->second.get();
    Dictionary* dict = ResourcePath::readPropertyList(path);
    // The map's reference keeps the list alive after this call, and callers get a borrowed
    // pointer. A failed read is not stored, so the next request tries again.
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
    // A missing count reads as 0 and fails here, as does anything below 1. The limit is applied
    // while the value is still a float, since converting one too large for unsigned is undefined.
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
    _startSizeVar = number(dict, "startParticleSizeVariance");
    _endSize = number(dict, "finishParticleSize", -1);
    _endSizeVar = number(dict, "finishParticleSizeVariance");
    _startColor = color(dict, "startColor", Color4F(1, 1, 1, 1));
    _startColorVar = color(dict, "startColorVariance", Color4F(0, 0, 0, 0));
    // The start colour is the fallback, so it has to be read before this line; with no finish
    // colour and no variances the colour stays constant. The end spin depends on the start spin in
    // the same way.
    _endColor = color(dict, "finishColor", _startColor);
    _endColorVar = color(dict, "finishColorVariance", Color4F(0, 0, 0, 0));
    _startSpin = number(dict, "rotationStart");
    _startSpinVar = number(dict, "rotationStartVariance");
    _endSpin = number(dict, "rotationEnd", _startSpin);
    _endSpinVar = number(dict, "rotationEndVariance");
    const unsigned int source = unsigned(number(dict, "blendFuncSource", BlendFunc::SRC_ALPHA));
    const unsigned int destination = unsigned(number(dict, "blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA));
    // Both factors must be recognised, otherwise the pair already set stays whole rather than
    // being half replaced.
    if (BlendFunc::isFactor(source) && BlendFunc::isFactor(destination)) _blendFunc = BlendFunc{source, destination};
    const int position = int(number(dict, "positionType"));
    _positionType = position == 1 ? PositionType::Relative : position == 2 ? PositionType::Grouped : PositionType::Free;
    // Emission spreads the particles over one life time.
    _emissionRate = _life > 0 ? float(_totalParticles) / _life : float(_totalParticles);
    const String* textureName = dict->valueForKey("textureFileName");
    if (textureName && !textureName->getString().empty()) {
        // Headless the picture is optional: a missing one is logged by the cache and skipped.
        const std::string beside = ResourcePath::relativeTo(textureName->getString(), plistPath);
        // The picture is looked for beside the list first; when that path does not resolve, the
        // name is passed on as the list gives it.
        _texture = TextureCache::getInstance()->addImage(ResourcePath::fullPathFor(beside).empty() ? textureName->getString() : beside);
    }
    return true;
}

void ParticleSystem::setTotalParticles(unsigned int total)
{
    _totalParticles = std::min(total, MAX_PARTICLES_LIMIT);
    // Cutting the vector drops its tail, which holds the latest particles, because new ones are
    // appended and ageing keeps the order.
    if (_particles.size() > _totalParticles) _particles.resize(_totalParticles);
}

void ParticleSystem::resetSystem()
{
    // The random generator is not reseeded, so a restarted system goes on with new values instead
    // of repeating its first run.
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
    // Written as a negated test so that a NaN step is refused along with a negative one.
    if (!(dt >= 0)) return;
    // New particles are aged by the same step that emitted them, so one whose life is no longer
    // than dt is gone before it can be drawn.
    emit(dt);
    age(dt);
    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        // Leaving the parent may drop the reference that keeps this system alive, so nothing may
        // touch members after it.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::emit(float dt)
{
    if (!_active || _emissionRate <= 0) return;
    const float interval = 1.0f / _emissionRate;
    // Time is banked only while there is room, so a full system does not build up a backlog that
    // would burst out later. With 100 particles and a life of 2 s the rate is 50 and the interval
    // 0.02: a step of 0.05 emits two and carries 0.01 over.
    if (_particles.size() < _totalParticles) _emitCounter += dt;
    while (_particles.size() < _totalParticles && _emitCounter > interval) {
        addParticle();
        _emitCounter -= interval;
    }
    _elapsed += dt;
    // Checked after emitting, so the step that passes the duration still adds its particles.
    if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
}

void ParticleSystem::age(float dt)
{
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        // Velocity changes before position, so gravity acts within the same step: from rest,
        // gravity -100 and dt 0.1 give velocity -10 and a move of -1.
        p.velocity += _gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.rotation += p.deltaRotation * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     _particles.end());
}

float ParticleSystem::randomMinus1To1()
{
    // The generator's smallest value is subtracted first, so the quotient spans 0 to 1 and the
    // result -1 to 1, both ends included.
    return float(_random() - _random.min()) / float(_random.max() - _random.min()) * 2 - 1;
}

void ParticleSystem::addParticle()
{
    Particle p;
    // Every random draw below advances the same generator, so adding, removing or reordering one
    // changes the particles a given seed produces.
    p.timeToLive = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    p.position = Vec2(_positionVar.x * randomMinus1To1(), _positionVar.y * randomMinus1To1());
    const float radians = (_angle + _angleVar * randomMinus1To1()) * 3.14159265f / 180;
    const float speed = _speed + _speedVar * randomMinus1To1();
    p.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    // The change rates below divide by this; the floor keeps them finite for a particle with no
    // life.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.size = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    // A negative end size leaves the rate at 0. Otherwise it is the change per second: from 10 to
    // 30 over 2 s gives 10.
    if (_endSize >= 0) p.deltaSize = (std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1()) - p.size) / life;
    auto vary = [this](const Color4F& base, const Color4F& variance) {
        return Color4F(clamp01(base.r + variance.r * randomMinus1To1()), clamp01(base.g + variance.g * randomMinus1To1()),
                       clamp01(base.b + variance.b * randomMinus1To1()), clamp01(base.a + variance.a * randomMinus1To1()));
    };
    p.color = vary(_startColor, _startColorVar);
    const Color4F end = vary(_endColor, _endColorVar);
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);
    p.rotation = _startSpin + _startSpinVar * randomMinus1To1();
    p.deltaRotation = (_endSpin + _endSpinVar * randomMinus1To1() - p.rotation) / life;
    p.emittedAt = convertToWorldSpace(Vec2());
    _particles.push_back(p);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    if (_particles.empty()) return;
    Texture2D* texture = _texture ? _texture.get() : defaultParticleTexture();
    const TextureRegion region(*texture, Rect(Vec2(), texture->getContentSize()), false);
    // A free particle stays where it left the emitter: shift it by how far the emitter moved since.
    const AffineTransform worldToNode = nodeToWorld.invert();
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = getDisplayedColor();
    for (const Particle& p : _particles) {
        // For an emitter that is not turned or scaled and moved from world x 100 to 130, the
        // stored origin maps to -30 in node space, which puts the particle back at 100. Grouped
        // particles skip this and travel along.
        const Vec2 centre = _positionType == PositionType::Grouped ? p.position : p.position + worldToNode.apply(p.emittedAt);
        const float half = p.size / 2;
        const float radians = -p.rotation * 3.14159265f / 180;
        // Both factors already include half the size, so each corner is the square's corner turned
        // about the centre. At size 10 without rotation c is 5 and s is 0, and the first corner is
        // centre + (-5, -5).
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        const Vec2 corners[4] = {centre + Vec2(-c + s, -s - c), centre + Vec2(c + s, s - c), centre + Vec2(c - s, s + c),
                                 centre + Vec2(-c - s, -s + c)};
        const Vec2 units[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
        const Color3B color(uint8_t(clamp01(p.color.r) * tint.r), uint8_t(clamp01(p.color.g) * tint.g),
                            uint8_t(clamp01(p.color.b) * tint.b));
        // Alpha is rounded while the colour channels are truncated: 0.5 of 255 gives alpha 128 but
        // a channel of 127.
        const uint8_t alpha = uint8_t(std::lround(clamp01(p.color.a) * opacity));
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) quad[i] = makeVertex(nodeToWorld, corners[i], region.at(units[i].x, units[i].y), color, alpha);
        renderer->drawQuad(texture, _blendFunc, quad);
    }
}

}  // namespace engine

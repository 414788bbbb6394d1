#pragma once
#include <random>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "renderer/BlendFunc.h"
#include "scene/Node.h"
#include "textures/Texture2D.h"

namespace engine {

class Dictionary;

// An emitter read from a particle property list (the standard emitter keys:
// maxParticles, duration, particleLifespan(Variance), angle(Variance),
// speed(Variance), gravityx/y, sourcePositionVariancex/y, start/finish sizes
// and colours, rotations, blendFuncSource/Destination, positionType,
// textureFileName). While on stage it emits maxParticles / lifespan
// particles a second and ages them every frame; each is drawn as a quad of
// its size, colour and rotation with the system's blend function. Particles
// of a free system (positionType 0) stay where they were emitted when the
// emitter moves; grouped ones move with it.
class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;  // from the emitter's origin at emission
        Vec2 velocity;
        float timeToLive = 0;
        float size = 0, deltaSize = 0;
        Color4F color, deltaColor;
        float rotation = 0, deltaRotation = 0;
        Vec2 emittedAt;  // the emitter's origin in world space when it was emitted
    };
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr unsigned int MAX_PARTICLES_LIMIT = 10000;

    // Null and "ParticleSystem: cannot load <file>" when the file is missing,
    // malformed or has no particles to emit.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(unsigned int total);
    bool initWithDictionary(Dictionary* dict, const std::string& plistPath);
    bool initWithTotalParticles(unsigned int total);

    void resetSystem();
    // Stops emitting; living particles age out.
    void stopSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return _particles.size() >= _totalParticles; }

    unsigned int getParticleCount() const { return static_cast<unsigned int>(_particles.size()); }
    unsigned int getTotalParticles() const { return _totalParticles; }
    void setTotalParticles(unsigned int total);
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float variance) { _lifeVar = variance; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    // Restarts the generator particles draw from (each system starts at the same seed).
    void setRandomSeed(unsigned int seed) { _random.seed(seed); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    float getElapsed() const { return _elapsed; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    void emit(float dt);
    void age(float dt);
    void addParticle();
    float randomMinus1To1();

    std::vector<Particle> _particles;
    unsigned int _totalParticles = 0;
    float _duration = DURATION_INFINITY;
    float _elapsed = 0;
    float _emitCounter = 0;
    float _emissionRate = 0;
    float _life = 1, _lifeVar = 0;
    float _angle = 90, _angleVar = 0;
    float _speed = 0, _speedVar = 0;
    float _startSize = 1, _startSizeVar = 0;
    float _endSize = -1, _endSizeVar = 0;  // -1: the size stays
    Color4F _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    BlendFunc _blendFunc{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};
    PositionType _positionType = PositionType::Free;
    Vec2 _gravity;
    Vec2 _positionVar;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    RefPtr<Texture2D> _texture;
    // Its own generator: particles never draw from the game's scripted random source.
    std::minstd_rand _random{1};
};

}  // namespace engine

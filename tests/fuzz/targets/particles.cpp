// Particle property lists: the emitter's settings, then a second of emission.
// Invariant: the live particles never pass the system's total.
#include "FuzzSupport.h"
#include "base/Dictionary.h"
#include "effects/ParticleSystem.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    engine::Dictionary* dict = engine::PropertyList::parseDictionary(fuzz::text(data, size), "fuzz.plist");
    if (!dict) return 0;
    auto* system = engine::createAutoreleased<engine::ParticleSystem>();
    if (system->initWithDictionary(dict, "/particles/fuzz.plist")) {
        for (int step = 0; step < 10; ++step) {
            system->update(0.1f);
            fuzz::require(system->getParticleCount() <= system->getTotalParticles(),
                          "the live particles never pass the total");
        }
    }
    return 0;
}

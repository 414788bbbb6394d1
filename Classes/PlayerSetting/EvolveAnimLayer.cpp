/*
 * Wraps a scene reader in the evolution layer, or answers null.
 */
#include "PlayerSetting/EvolveAnimLayer.h"

EvolveAnimLayer* EvolveAnimLayer::evolveAnimLayer(engine::SceneReader* reader)
{
    auto* layer = new EvolveAnimLayer();
    return adoptReader(layer, reader) ? layer : nullptr;
}

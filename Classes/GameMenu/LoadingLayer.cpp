/*
 * Builds the loading screen for a scene reader and answers its binding requests: selectors resolve
 * to nothing, and members are reported as handled.
 */
#include "GameMenu/LoadingLayer.h"

#include "scenefile/SceneReader.h"

LoadingLayer* LoadingLayer::loadingLayer(engine::SceneReader* reader)
{
    auto* layer = new LoadingLayer();
    // The animation manager is handed over before init(); if that fails, the release gives up the
    // reference from new.
    if (reader) layer->setAnimationManager(reader->getAnimationManager());
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LoadingLayer::LoadingLayer() { preloadSpriteSheet("loading.plist"); }

bool LoadingLayer::init() { return engine::Layer::init(); }

engine::SEL_MenuHandler LoadingLayer::onResolveMenuItemSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_ControlHandler LoadingLayer::onResolveControlSelector(engine::Ref*, const char*) { return nullptr; }

bool LoadingLayer::onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) { return true; }

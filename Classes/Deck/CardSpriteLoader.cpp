/*
 * Supplies autoreleased loaders and a new card per request, without using parent or reader.
 */
#include "Deck/CardSpriteLoader.h"

#include "Deck/CardSprite.h"

CardSpriteLoader* CardSpriteLoader::loader() { return engine::createAutoreleased<CardSpriteLoader>(); }

engine::Node* CardSpriteLoader::createNode(engine::Node*, engine::SceneReader*) { return CardSprite::create(); }

// The magic circle under the board (resting breath, drag glow, the flash of
// a scoring line) and the blink of the combo tips' marks.
#include "InGame/InGameLayer.h"
#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"

using namespace engine;

namespace {
template <class Visit>
void forEachChild(Node* parent, Visit visit)
{
    if (!parent) return;
    for (Node* child : parent->getChildren()) visit(child);
}
}  // namespace

void InGameLayer::stopMagicCircleShineEffect()
{
    forEachChild(magicCircleContainer.get(), [](Node* ring) { ring->stopAllActions(); });
}

void InGameLayer::setMagicCircleEffect()
{
    stopMagicCircleShineEffect();
    forEachChild(magicCircleContainer.get(), [](Node* ring) {
        ring->runAction(RepeatForever::create(Sequence::create(FadeTo::create(5, 30), FadeTo::create(5, 60))));
    });
}

void InGameLayer::setMagicCircleShineEffect(bool on)
{
    if (!on) {
        setMagicCircleEffect();
        forEachChild(alertShineEffectNode.get(), [](Node* glow) {
            glow->setOpacity(0);
            glow->stopAllActions();
        });
        return;
    }
    stopMagicCircleShineEffect();
    forEachChild(magicCircleContainer.get(), [](Node* ring) { ring->setOpacity(80); });
    for (int tag = 0; tag < 3; ++tag) {
        Node* glow = alertShineEffectNode ? alertShineEffectNode->getChildByTag(tag) : nullptr;
        if (!glow) continue;
        glow->setOpacity(100);
        glow->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1, 50), FadeTo::create(1, 100))));
    }
}

void InGameLayer::setMagicCircleGreatlyShineEffect()
{
    stopMagicCircleShineEffect();
    forEachChild(magicCircleContainer.get(), [](Node* ring) {
        ring->setOpacity(80);
        ring->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.3f, 60)));
    });
}

void InGameLayer::resetCardTipsEffect()
{
    forEachChild(tipsShineEffectNode.get(), [](Node* mark) {
        mark->setVisible(false);
        mark->stopAllActions();
        mark->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1, 255), FadeTo::create(1, 200))));
    });
}

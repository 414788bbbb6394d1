/*
 * Adds a subtitle, up to three tilted card pictures and endless blinking to the tutorial message.
 * This happens after init() has succeeded, because the places are measured from the banner and
 * body label that the base builds. The pictures hang in contentLayer and are also listed in
 * cardSprites, whose order decides which ones blink and how late.
 */
#include "Tutorial/TutorialTeachMessagePopup.h"

#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSubtitlePlaceholder = "牌型";
constexpr float kSubtitleDrop = 32;  // below the banner's centre
constexpr float kBodyGap = 3;        // between the subtitle and the body

// Where the fanned cards lie relative to the title banner, and their tilt.
struct CardPlace {
    Vec2 offset;
    float rotation;
};
constexpr CardPlace kCardPlaces[3] = {{{-44, 33}, -10}, {{0, 37}, 0}, {{45, 34}, 10}};

CardSprite* cardPicture(const CardObject& card)
{
    CardSprite* picture = CardSprite::create();
    if (card.isJokerCard()) picture->setJokerSprite();
    else picture->setNormalCardSprite(card.cardNum, card.cardSuit);
    return picture;
}
}  // namespace

TutorialTeachMessagePopup* TutorialTeachMessagePopup::create(TutorialState step)
{
    return createFor<TutorialTeachMessagePopup>(step, &TutorialTeachMessagePopup::initTutorialTeachMessagePopup);
}

TutorialTeachMessagePopup::~TutorialTeachMessagePopup()
{
    subtitleLabel = nullptr;
    cardSprites = nullptr;
}

bool TutorialTeachMessagePopup::initTutorialTeachMessagePopup()
{
    if (!init(IDENTITY)) return false;
    addSubtitle();
    addBottomRowCards();
    auto* texts = messageTexts();
    // Without a subtitle in the data the placeholder stays visible.
    if (auto* subtitle = texts ? dynamic_cast<String*>(texts->objectForKey("Subtitle")) : nullptr)
        subtitleLabel->setString(subtitle->getCString());
    return true;
}

// The subtitle sits under the banner and the body moves down beneath it.
void TutorialTeachMessagePopup::addSubtitle()
{
    const Vec2 banner = _titleBanner->getPosition();
    subtitleLabel = LabelBMFont::create(kSubtitlePlaceholder, "adobe_fan_heiti_std.fnt");
    subtitleLabel->setPosition(Vec2(banner.x, banner.y - kSubtitleDrop));
    contentLayer->addChild(subtitleLabel.get());
    // Measured while the placeholder is in the label, so the body's place does not depend on the
    // step's own subtitle.
    const float subtitleBottom = subtitleLabel->boundingBox().getMinY();
    bodyLabel->setPositionY(subtitleBottom - kBodyGap);
}

void TutorialTeachMessagePopup::addBottomRowCards()
{
    // Created before the row is checked, so that without a row the getter returns an empty list
    // and flash() finds nothing to do.
    cardSprites = Array::create();
    Array* row = DeckManager::sharedManager()->getBottomRowArrayFromCardBoard();
    if (!row) return;
    const Vec2 banner = _titleBanner->getPosition();
    int index = 0;
    for (Ref* object : *row) {
        auto* card = dynamic_cast<CardObject*>(object);
        // The index counts accepted cards, not slots of the row, so a gap leaves no hole in the
        // fan: an empty slot followed by two cards fills places 0 and 1. The limit of 3 keeps it
        // inside kCardPlaces.
        if (!card || card->isNullCard() || index >= 3) continue;
        CardSprite* picture = cardPicture(*card);
        picture->setPosition(banner + kCardPlaces[index].offset);
        picture->setRotation(kCardPlaces[index].rotation);
        cardSprites->addObject(picture);
        // The negative order draws the cards behind the girl, banner and texts of the same layer.
        contentLayer->addChild(picture, -1);
        ++index;
    }
}

void TutorialTeachMessagePopup::set3NumFlashAnim() { flash(0, false); }
void TutorialTeachMessagePopup::set2NumFlashAnim() { flash(1, false); }
void TutorialTeachMessagePopup::setSuitFlashAnim() { flash(0, true); }

// Each card blinks 0.1 s after the one before it; every period lasts 2.4 s.
void TutorialTeachMessagePopup::flash(int firstCard, bool suits)
{
    if (!cardSprites) return;
    const int count = static_cast<int>(cardSprites->count());
    for (int i = firstCard; i < count; ++i) {
        auto* card = static_cast<CardSprite*>(cardSprites->objectAtIndex(static_cast<unsigned int>(i)));
        Sprite* part = suits ? card->suitSprite.get() : card->numSprite.get();
        // A picture without this part is passed over; the others keep their delay, which comes
        // from the index.
        if (!part) continue;
        const float stagger = 0.1f * static_cast<float>(i);
        // The last delay gives back the stagger, so the cards stay in step over all repeats. For
        // the third card that is 1 + 0.2 + 0.4 + 0.8 = 2.4 seconds, the same as 1 + 0 + 0.4 + 1
        // for the first.
        part->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), DelayTime::create(stagger),
                                                               FadeTo::create(0.2f, 0), FadeTo::create(0.2f, 255),
                                                               DelayTime::create(1 - stagger))));
    }
}

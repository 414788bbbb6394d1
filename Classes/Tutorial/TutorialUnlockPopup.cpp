/*
 * Shows a short notice that closes itself. load() builds the gradient and three labels and then
 * overwrites their first words with the step's texts. showFinished() starts the wait, after which
 * triggerCloseByAnim() shrinks the popup and hands over to the base's triggerClose(). The wait and
 * the shrinking are actions run on the popup itself, so they end if it is removed with cleanup.
 */
#include "Tutorial/TutorialUnlockPopup.h"

#include "Core/SoundManager.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackIn.h"
#include "actions/FadeIn.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "menus/Menu.h"
#include "scene/LayerGradient.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Height in points of the strip at the window's bottom that stays bright.
constexpr float kUndimmedHand = 100;
}

TutorialUnlockPopup* TutorialUnlockPopup::create(TutorialState step)
{
    auto* popup = new TutorialUnlockPopup();
    // Set before initialising, because showTexts() needs the step while the popup loads.
    popup->step = step;
    if (!popup->initTutorialUnlockPopup()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

TutorialUnlockPopup::TutorialUnlockPopup() { preloadSpriteSheet("tutor.plist"); }

TutorialUnlockPopup::~TutorialUnlockPopup()
{
    dimLayerGradient = nullptr;
    titleLabel = nullptr;
    subtitleLabel = nullptr;
    bodyLabel = nullptr;
}

bool TutorialUnlockPopup::initTutorialUnlockPopup() { return init(IDENTITY); }

Node* TutorialUnlockPopup::initBackground()
{
    Sprite* background = Sprite::createWithSpriteFrameName("tutor_small_pop_up.png");
    if (!background) log("TutorialUnlockPopup: no frame tutor_small_pop_up.png");
    return background;
}

void TutorialUnlockPopup::beforeLoad() { RQPopup::beforeLoad(); }

void TutorialUnlockPopup::load()
{
    RQPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    addDimGradient();
    titleLabel = addLabel("魔法陣組合", 28.5f, 0.5f);
    subtitleLabel = addLabel("順子", 3, 1);
    bodyLabel = addLabel("解鎖", -27, 0.5f);
    showTexts();
}

// Over all but the card hand, darkest at the top; it fades in at once.
void TutorialUnlockPopup::addDimGradient()
{
    // The strip is taken off the height and also passed as the lift, so the gradient still ends at
    // the window's top. In a window 320 high it is 220 tall and runs from y = -60 to 160.
    const float height = TutorialMessagePopup::windowSize().height - kUndimmedHand;
    dimLayerGradient = TutorialMessagePopup::createWindowGradient(200, 0, kUndimmedHand, height);
    addChild(dimLayerGradient.get(), -2);
    dimLayerGradient->setOpacity(0);
    dimLayerGradient->runAction(FadeIn::create(0.5f));
}

LabelBMFont* TutorialUnlockPopup::addLabel(const char* text, float y, float scale)
{
    LabelBMFont* label = LabelBMFont::create(text, "adobe_fan_heiti_std.fnt");
    label->setScale(scale);
    label->setPosition(Vec2(0, y));
    addChild(label);
    return label;
}

// A missing text keeps the label's first words.
void TutorialUnlockPopup::showTexts()
{
    Dictionary* texts = TutorialManager::getTutorialMessageDataDict(TutorialStateNames.at(step));
    if (!texts) {
        log("TutorialUnlockPopup: no message for %s", TutorialStateNames.at(step));
        return;
    }
    const std::pair<const char*, LabelBMFont*> labels[] = {
        {"Title", titleLabel.get()}, {"Subtitle", subtitleLabel.get()}, {"Body", bodyLabel.get()}};
    // A text that is present but empty does replace the first words and leaves the label blank.
    for (const auto& [key, label] : labels)
        if (auto* text = dynamic_cast<String*>(texts->objectForKey(key))) label->setString(text->getCString());
}

bool TutorialUnlockPopup::buttonPressed(Ref* sender)
{
    // The click sound is played here just for presses the base leaves unhandled, and the answer
    // then stays false.
    if (RQPopup::buttonPressed(sender)) return true;
    SoundManager::sharedManager()->playsfx(SE_Click);
    return false;
}

void TutorialUnlockPopup::showFinished()
{
    runAction(Sequence::create(DelayTime::create(kStaySeconds),
                               CallFunc::create(this, sel_callfunc(TutorialUnlockPopup::triggerCloseByAnim))));
}

void TutorialUnlockPopup::triggerCloseByAnim()
{
    // The gradient is a child of the popup and would visibly shrink along with it, so it is hidden
    // first.
    if (dimLayerGradient) dimLayerGradient->setVisible(false);
    // Cleared before triggerClose() runs, or the pop animation from load() would still be attached
    // to a popup already scaled to 0.
    setAnimation(nullptr);
    // The back-in easing swells the popup slightly before it collapses.
    runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kShrinkSeconds, 0)),
                               CallFunc::create(this, sel_callfunc(RQPopup::triggerClose))));
}

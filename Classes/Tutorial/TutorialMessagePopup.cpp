/*
 * Builds the message panel of a tutorial step and fills it with the step's texts. create() stores
 * the step before it initialises the popup, because load() looks the texts up by it. The girl,
 * banner and labels hang in contentLayer, while the OK button hangs in the base's menu, so
 * whatever moves the layer has to call placeConfirmButton() afterwards. The dimming gradient is
 * requested through a flag and built in showFinished().
 */
#include "Tutorial/TutorialMessagePopup.h"

#include "Core/Utilities.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "Tutorial/TutorialManager.h"
#include "actions/FadeIn.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "menus/Menu.h"
#include "menus/MenuItemSprite.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/LayerGradient.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kFont = "adobe_fan_heiti_std.fnt";
constexpr float kTitleScale = 0.6f;
constexpr float kBodyScale = 0.52f;
constexpr float kButtonScale = 0.8f;

// A text of the message entry; null when the entry or the text is missing.
const char* messageText(Dictionary* texts, const char* key)
{
    auto* text = texts ? dynamic_cast<String*>(texts->objectForKey(key)) : nullptr;
    return text ? text->getCString() : nullptr;
}
}  // namespace

TutorialMessagePopup* TutorialMessagePopup::create(TutorialState step)
{
    return createFor<TutorialMessagePopup>(step, &TutorialMessagePopup::initTutorialMessagePopup);
}

TutorialMessagePopup::TutorialMessagePopup()
{
    _bgType = Background_None;
    // Done in the constructor so that the sheet is requested before init() asks for the background
    // and content frames.
    preloadSpriteSheet("tutor.plist");
}

TutorialMessagePopup::~TutorialMessagePopup()
{
    dimLayerGradient = nullptr;
    contentLayer = nullptr;
    girlSprite = nullptr;
    titleLabel = nullptr;
    bodyLabel = nullptr;
    confirmButton = nullptr;
}

bool TutorialMessagePopup::initTutorialMessagePopup() { return init(IDENTITY); }

Node* TutorialMessagePopup::initBackground() { return frameSpriteOrEmpty("tutor_big_pop_up.png"); }

void TutorialMessagePopup::beforeLoad() { MZPopup::beforeLoad(); }

void TutorialMessagePopup::load()
{
    MZPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    // The order matters: showTexts() writes to the banner and labels without null checks, so they
    // have to exist by then.
    buildContent();
    showTexts();
}

void TutorialMessagePopup::buildContent()
{
    const Size bg = getContentSize();
    contentLayer = Layer::create();
    contentLayer->setPosition(Vec2(0, 0));
    addChild(contentLayer.get(), 0);
    girlSprite = frameSpriteOrEmpty("tutor_girl_crop.png");
    // The origin is the panel's centre, so the girl's centre lies 55 points inside the left edge:
    // a panel 300 wide puts it at x = -95.
    girlSprite->setPosition(Vec2(-bg.width / 2 + 55, 0));
    _titleBanner = frameSpriteOrEmpty("tutor_big_pop_up_title.png");
    const Size banner = _titleBanner->getContentSize();
    // Leaves 28.5 points between the banner and the panel's right edge, and 6.5 between the banner
    // and its top edge.
    _titleBanner->setPosition(
        Vec2(bg.width / 2 - banner.width / 2 - 28.5f, bg.height / 2 - banner.height / 2 - 6.5f));
    const Vec2 bannerAt = _titleBanner->getPosition();
    titleLabel = LabelBMFont::create("", kFont);
    titleLabel->setScale(kTitleScale);
    titleLabel->setPosition(bannerAt);
    bodyLabel = LabelBMFont::create("", kFont);
    bodyLabel->setScale(kBodyScale);
    // Anchored at the top left, so that a longer text grows downwards and its first line stays in
    // place.
    bodyLabel->setAnchorPoint(Vec2(0, 1));
    bodyLabel->setPosition(Vec2(bannerAt.x - kBodyWidth / 2 + 5, bannerAt.y - 30));
    contentLayer->addChild(girlSprite.get());
    contentLayer->addChild(_titleBanner.get());
    contentLayer->addChild(titleLabel.get());
    contentLayer->addChild(bodyLabel.get());
    // Both states show the same frame, but each gets its own sprite, as one node cannot hang in
    // the item twice.
    Sprite* normal = frameSpriteOrEmpty("tutor_button_yes.png");
    Sprite* selected = frameSpriteOrEmpty("tutor_button_yes.png");
    confirmButton = MenuItemSprite::create(normal, selected, this, sel_menu(TutorialMessagePopup::onButton));
    confirmButton->setScale(kButtonScale);
    _menu->addChild(confirmButton.get());
    placeConfirmButton();
}

// Below the title banner, 23.5 points above the panel's lower edge (by the
// button's unscaled height).
void TutorialMessagePopup::placeConfirmButton()
{
    // Lets setPosY() be called while parts of the panel do not exist yet.
    if (!confirmButton || !contentLayer || !_titleBanner) return;
    const Vec2 layer = contentLayer->getPosition();
    const float bgHeight = getContentSize().height;
    const float buttonHeight = confirmButton->getContentSize().height;
    // With the layer at y = 0, a panel 200 high and a button 40 high, y is -100 + 20 + 23.5 =
    // -56.5. The button is drawn at 0.8 of its size, so its visible gap to the edge is 27.5 points
    // instead of 23.5.
    confirmButton->setPosition(
        Vec2(layer.x + _titleBanner->getPositionX(), layer.y - bgHeight / 2 + buttonHeight / 2 + 23.5f));
}

Dictionary* TutorialMessagePopup::messageTexts() const
{
    return TutorialManager::getTutorialMessageDataDict(TutorialStateNames.at(step));
}

// Missing texts leave the labels empty; an empty title takes the banner away.
void TutorialMessagePopup::showTexts()
{
    Dictionary* texts = messageTexts();
    if (!texts) log("TutorialMessagePopup: no message for %s", TutorialStateNames.at(step));
    if (const char* title = messageText(texts, "Title")) {
        const bool hasTitle = *title != '\0';
        // The banner is hidden and not removed, because placeConfirmButton() still takes the
        // button's x from it.
        _titleBanner->setVisible(hasTitle);
        titleLabel->setVisible(hasTitle);
        titleLabel->setString(title);
    }
    if (const char* body = messageText(texts, "Body")) {
        bodyLabel->setString(body);
        // Has to follow setString(), since it works on the label and the text it already holds.
        adjustLabelLengthForChinese(bodyLabel.get(), Size(kBodyWidth, kBodyHeight));
    }
}

bool TutorialMessagePopup::buttonPressed(Ref* sender)
{
    // The base sees the press first, even for the OK button, whose answer is then true whatever
    // the base returned.
    const bool handled = MZPopup::buttonPressed(sender);
    if (confirmButton && sender == confirmButton.get()) {
        triggerClose();
        return true;
    }
    return handled;
}

void TutorialMessagePopup::showFinished()
{
    RQPopup::showFinished();
    // The second test keeps a repeated call from stacking another gradient on the first.
    if (!isDimLayerGradientWanted || dimLayerGradient) return;
    dimLayerGradient = getDimLayerGradient();
    // getDimLayerGradient() is virtual, and an override may return null to go without dimming.
    if (!dimLayerGradient) return;
    addChild(dimLayerGradient.get(), -2);
    // Made transparent first, so that it does not appear at full strength before the half-second
    // fade begins.
    dimLayerGradient->setOpacity(0);
    dimLayerGradient->runAction(FadeIn::create(0.5f));
}

LayerGradient* TutorialMessagePopup::getDimLayerGradient()
{
    return createWindowGradient(230, 0, 0, windowSize().height);
}

Size TutorialMessagePopup::windowSize() { return Director::getInstance()->getWinSize(); }

LayerGradient* TutorialMessagePopup::createWindowGradient(uint8_t topAlpha, uint8_t bottomAlpha, float lift, float height)
{
    const Size win = windowSize();
    LayerGradient* dim = LayerGradient::create(Color4B(0, 0, 0, topAlpha), Color4B(0, 0, 0, bottomAlpha));
    dim->setContentSize(Size(win.width, height));
    // The popup's origin is the window's centre, so half the window is subtracted to reach its
    // lower left corner. In a 480 x 320 window a lift of 100 gives (-240, -60).
    dim->setPosition(Vec2(-win.width / 2, -win.height / 2 + lift));
    return dim;
}

// Call it after the panel is built and before showFinished(): the setters skip parts that do not
// exist, and showDimLayerGradient() merely sets the flag that showFinished() reads.
void TutorialMessagePopup::becomeGuidingPanel(float y)
{
    setPosY(y);
    showDimLayerGradient();
    hideComfirmButton();
    disableBlocker();
}

void TutorialMessagePopup::setPosY(float y)
{
    if (contentLayer) contentLayer->setPosition(Vec2(0, y));
    // The background is not a child of contentLayer and has to be moved separately by the same
    // amount.
    if (_backgroundNode) _backgroundNode->setPosition(Vec2(0, y));
    placeConfirmButton();
}

void TutorialMessagePopup::hideComfirmButton()
{
    if (confirmButton) confirmButton->setVisible(false);
}

void TutorialMessagePopup::disableBlocker()
{
    if (RQPopupBlocker* blocker = getBackgroundBlocker()) blocker->setIsEnable(false);
}

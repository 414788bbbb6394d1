/*
 * A text field built from a background sprite and a label, with at most one box at a time holding
 * the focus in focusedBox. A touch that ends inside a box starts editing, and typing, deleting and
 * Return act only on the focused box. Typed changes go through changeText(), which applies the
 * length limit, refreshes the label and tells the delegate; setText() does so without telling it.
 * Leaving the scene unregisters the box from touches and ends its editing.
 */
#include "widgets/EditBox.h"

#include "input/Touch.h"
#include "input/TouchDispatcher.h"
#include "labels/Utf8.h"

namespace engine {

namespace {
EditBox* focusedBox = nullptr;  // not owned: a box clears it when it stops editing or dies

// Counts code points, not bytes: "héllo" with a limit of 3 becomes "hél", which is four bytes
// long. Zero or a negative limit means no limit.
std::string limited(const std::string& text, int maxLength)
{
    if (maxLength <= 0) return text;
    std::u32string chars = utf8ToUtf32(text);
    if (chars.size() <= size_t(maxLength)) return text;
    chars.resize(size_t(maxLength));
    return utf32ToUtf8(chars);
}
}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    auto* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, background)) return static_cast<EditBox*>(box->autorelease());
    delete box;
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background)
{
    if (!background || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _background = background;
    addChild(background, 0);
    _label = LabelTTF::create("", _fontName, _fontSize);
    _label->setAnchorPoint(Vec2(0, 0.5f));
    addChild(_label.get(), 1);
    // Comes after both children are set, because setContentSize() also places them: a 200 x 40 box
    // puts the background at (100, 20) and the label at (5, 20).
    setContentSize(size);
    refreshLabel();
    return true;
}

EditBox::~EditBox()
{
    if (focusedBox == this) focusedBox = nullptr;
}

EditBox* EditBox::focused()
{
    return focusedBox;
}

void EditBox::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (_background) {
        _background->setContentSize(size);
        _background->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    if (_label) _label->setPosition(Vec2(5, size.height / 2));
}

void EditBox::setText(const std::string& text)
{
    _text = limited(text, _maxLength);
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize)
{
    _fontName = fontName;
    if (fontSize > 0) _fontSize = fontSize;
    refreshLabel();
}

void EditBox::setMaxLength(int length)
{
    _maxLength = length;
    // Cuts text that is too long for the new limit; the delegate is not told.
    setText(_text);
}

void EditBox::refreshLabel()
{
    if (!_label) return;
    _label->setFontName(_fontName);
    _label->setFontSize(_fontSize);
    if (_text.empty()) {
        _label->setString(_placeHolder);
        _label->setColor(_placeholderColor);
        return;
    }
    if (_inputFlag == InputFlag::Password) {
        // One star for each code point, so a two-byte letter does not show as two.
        _label->setString(std::string(utf8ToUtf32(_text).size(), '*'));
    } else {
        _label->setString(_text);
    }
    _label->setColor(_fontColor);
}

void EditBox::changeText(const std::string& text)
{
    const std::string next = limited(text, _maxLength);
    // Typing at the end of a full box stops here, with no report to the delegate.
    if (next == _text) return;
    _text = next;
    refreshLabel();
    // The delegate may close or remove the box: keep it alive through the call.
    retain();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
    release();
}

void EditBox::beginEditing()
{
    if (focusedBox == this) return;
    // The old box reports its end before this one reports its beginning.
    if (focusedBox) focusedBox->endEditing();
    focusedBox = this;
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing()
{
    if (focusedBox != this) return;
    // Cleared before the delegate is called, so a call back into endEditing() returns at once.
    focusedBox = nullptr;
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& utf8)
{
    if (focusedBox != this) return;
    std::string typed;
    for (char c : utf8) {
        // A line break acts as Return unless the mode is Any: "ab\ncd" adds "ab", presses Return
        // and drops "cd".
        if ((c == '\n' || c == '\r') && _inputMode != InputMode::Any) {
            changeText(_text + typed);
            pressReturn();
            return;
        }
        typed += c;
    }
    changeText(_text + typed);
}

void EditBox::deleteBackward()
{
    if (focusedBox != this || _text.empty()) return;
    std::u32string chars = utf8ToUtf32(_text);
    chars.pop_back();
    changeText(utf32ToUtf8(chars));
}

void EditBox::pressReturn()
{
    if (focusedBox != this) return;
    // The delegate is called twice from here on and may let go of the box in the first call.
    retain();
    endEditing();
    if (_delegate) _delegate->editBoxReturn(this);
    release();
}

void EditBox::setTouchPriority(int priority)
{
    _touchPriority = priority;
    if (_touchRegistered) TouchDispatcher::getInstance()->setPriority(priority, this);
}

void EditBox::setTouchEnabled(bool enabled)
{
    _touchEnabled = enabled;
    // While the box is not running only the flag is recorded; onEnter() registers it later.
    if (!isRunning()) return;
    if (enabled && !_touchRegistered) {
        TouchDispatcher::getInstance()->addTargetedDelegate(this, _touchPriority, false);
        _touchRegistered = true;
    } else if (!enabled && _touchRegistered) {
        TouchDispatcher::getInstance()->removeDelegate(this);
        _touchRegistered = false;
    }
}

void EditBox::onEnter()
{
    if (_touchEnabled && !_touchRegistered) {
        TouchDispatcher::getInstance()->addTargetedDelegate(this, _touchPriority, false);
        _touchRegistered = true;
    }
    Node::onEnter();
}

void EditBox::onExit()
{
    if (_touchRegistered) {
        TouchDispatcher::getInstance()->removeDelegate(this);
        _touchRegistered = false;
    }
    endEditing();
    Node::onExit();
}

bool EditBox::touchBegan(Touch* touch)
{
    if (!isVisible()) return false;
    // A box under a hidden ancestor is not shown, though its own flag still says visible, so it
    // must not take the touch.
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

void EditBox::touchEnded(Touch* touch)
{
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (Rect(Vec2(), getContentSize()).containsPoint(local)) beginEditing();
}

}  // namespace engine

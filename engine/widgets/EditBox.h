#pragma once
#include <string>

#include "base/RefPtr.h"
#include "effects/Scale9Sprite.h"
#include "input/TouchDelegate.h"
#include "labels/LabelTTF.h"
#include "scene/Node.h"
#include "widgets/EditBoxDelegate.h"

namespace engine {

// A text field over a nine-slice background. A tap on it (a targeted touch
// handler, priority −128 unless set) starts editing; the host's keyboard (or a
// test, through InputEntry) then types into the focused box. The text never
// grows past the maximum length, counted in characters.
class EditBox : public Node, public TouchDelegate {
public:
    enum class InputMode { Any, EmailAddr, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
    enum class ReturnType { Default, Done, Send, Search, Go };

    // Null when the background is null.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text) { _placeHolder = text; }
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName) { setFont(fontName, _fontSize); }
    void setFontSize(float fontSize) { setFont(_fontName, fontSize); }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color) { _fontColor = color; }
    const Color3B& getFontColor() const { return _fontColor; }
    void setPlaceholderFontColor(const Color3B& color) { _placeholderColor = color; }
    const Color3B& getPlaceholderFontColor() const { return _placeholderColor; }
    // 0 or less: no limit. A shorter limit cuts the current text.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag) { _inputFlag = flag; }
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(ReturnType type) { _returnType = type; }
    ReturnType getReturnType() const { return _returnType; }
    // Not owned: the delegate must outlive the box or clear itself.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }

    // The label showing the text, or the placeholder in its colour when empty (masked for passwords).
    LabelTTF* getDisplayLabel() const { return _label.get(); }
    Scale9Sprite* getBackground() const { return _background.get(); }

    // Editing: begin focuses this box (ending any other), end unfocuses it.
    void beginEditing();
    void endEditing();
    bool isEditing() const { return focused() == this; }
    // Typed text: a line feed presses return (every mode but Any); characters
    // past the maximum length are dropped.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();
    // The box being edited, or null.
    static EditBox* focused();

    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void setContentSize(const Size& size) override;

private:
    void refreshLabel();
    void changeText(const std::string& text);

    RefPtr<Scale9Sprite> _background;
    RefPtr<LabelTTF> _label;
    std::string _text;
    std::string _placeHolder;
    std::string _fontName = "Arial";
    float _fontSize = 20;
    Color3B _fontColor = Color3B::WHITE;
    Color3B _placeholderColor = Color3B::GRAY;
    int _maxLength = 0;
    InputMode _inputMode = InputMode::SingleLine;
    InputFlag _inputFlag = InputFlag::InitialCapsAllCharacters;
    ReturnType _returnType = ReturnType::Default;
    EditBoxDelegate* _delegate = nullptr;  // not owned
    int _touchPriority = -128;
    bool _touchEnabled = true;
    bool _touchRegistered = false;
};

}  // namespace engine

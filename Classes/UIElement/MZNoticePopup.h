#pragma once
#include <string>

#include "UIElement/MZPopup.h"

// A body text and a single OK button, which is the popup's close button.
class MZNoticePopup : public MZPopup {
public:
    static MZNoticePopup* create();
    ~MZNoticePopup() override;

    MZMenuItem* initCloseItem() override;
    virtual void setBody(std::string text);

    engine::LabelTTF* getBodyLabel() const { return _bodyLabel.get(); }

protected:
    engine::RefPtr<engine::LabelTTF> _bodyLabel;
};

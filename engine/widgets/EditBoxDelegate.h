/*
 * Callbacks through which an edit box reports its editing session; a listener has to implement the
 * return callback, while the others do nothing unless overridden.
 */
#pragma once
#include <string>

namespace engine {

class EditBox;

// Told about an edit box's editing session.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) { (void)editBox; (void)text; }
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace engine

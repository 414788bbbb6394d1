#pragma once
#include <string>

#include "base/Ref.h"

// A counted record holding one text, empty when new.
class MessageObject : public engine::Ref {
public:
    static MessageObject* create();
    bool init() { return true; }

    std::string _message;
};

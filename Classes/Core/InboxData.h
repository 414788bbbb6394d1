#pragma once
#include "base/Array.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

// The mailbox: messages in arrival order.
class InboxData : public engine::Ref {
public:
    static InboxData* data();

    engine::RefPtr<engine::Array> messageArray;
};

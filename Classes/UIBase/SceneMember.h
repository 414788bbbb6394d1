#pragma once
#include "base/Assert.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

// A screen's binding of a scene-file member: the member keeps the node when
// it is of the member's kind; otherwise the house assert names the screen's
// source and the member binding's line, and the member stays as it was.
template <typename Kind>
void assignSceneMember(engine::RefPtr<Kind>& member, engine::Node* node, const char* source, int line)
{
    if (auto* typed = dynamic_cast<Kind*>(node)) {
        member = typed;
    } else {
        engine::assertFailed(source, "onAssignCCBMemberVariable", line);
    }
}

// The table-driven form for screens with many members: the field takes the
// node (dropping the one it held) and the answer is true; a missing node or
// one of another kind leaves the field empty and answers false, so the
// caller can raise its "Assert error" box and go on.
template <class T>
bool bindSceneMember(engine::RefPtr<T>& field, engine::Node* node)
{
    T* typed = dynamic_cast<T*>(node);
    field = typed;
    return typed != nullptr;
}

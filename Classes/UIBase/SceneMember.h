#pragma once
#include "base/RefPtr.h"
#include "scene/Node.h"

// Binds a scene file's member node to a field of its kind: the field takes
// the node (dropping the one it held) and the answer is true; a missing node
// or one of another kind leaves the field empty and answers false, so the
// caller can raise its "Assert error" box and go on.
template <class T>
bool bindSceneMember(engine::RefPtr<T>& field, engine::Node* node)
{
    T* typed = dynamic_cast<T*>(node);
    field = typed;
    return typed != nullptr;
}

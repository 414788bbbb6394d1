#pragma once
#include <cstddef>
#include <cstring>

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

// A screen's table of scene-file members: each entry names a field and binds
// a node to it with bindSceneMember. SCENE_MEMBER(Screen, field) makes one.
template <class Owner>
struct SceneMemberBinding {
    const char* name;
    bool (*bind)(Owner* owner, engine::Node* node);
};
#define SCENE_MEMBER(Owner, field) \
    {#field, [](Owner* owner, engine::Node* node) { return bindSceneMember(owner->field, node); }}

// What looking a member name up in the table came to.
enum class SceneMemberLookup { Unknown, Bound, Refused };

// Binds the node to the table's member of that name: Unknown when the table
// has no such name (or the name is null), Refused when the node is missing
// or of another kind (the field is then empty; the caller raises its assert,
// which names its own function).
template <class Owner, size_t N>
SceneMemberLookup bindNamedSceneMember(const SceneMemberBinding<Owner> (&members)[N], Owner* owner, const char* name,
                                       engine::Node* node)
{
    if (!name) return SceneMemberLookup::Unknown;
    for (const SceneMemberBinding<Owner>& member : members) {
        if (std::strcmp(member.name, name) != 0) continue;
        return member.bind(owner, node) ? SceneMemberLookup::Bound : SceneMemberLookup::Refused;
    }
    return SceneMemberLookup::Unknown;
}

// A screen's table of the menu selectors its scene file names.
struct SceneSelectorBinding {
    const char* name;
    engine::SEL_MenuHandler handler;
};

// The handler of that selector name, or null for a null or unknown name.
template <size_t N>
engine::SEL_MenuHandler findSceneSelector(const SceneSelectorBinding (&selectors)[N], const char* name)
{
    if (!name) return nullptr;
    for (const SceneSelectorBinding& selector : selectors)
        if (std::strcmp(selector.name, name) == 0) return selector.handler;
    return nullptr;
}

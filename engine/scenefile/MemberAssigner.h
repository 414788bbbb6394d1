#pragma once
#include "base/Ref.h"

namespace engine {

class Node;

// Implemented by owners and root nodes that keep named nodes of a scene file.
// The reader asks the member's target ("owner" or "root") first, then the
// reader's extra assigner.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    // Answers true when the target took the node.
    virtual bool onAssignCCBMemberVariable(Ref* target, const char* memberName, Node* node) = 0;
    // A custom property of a node (value: Integer, Float, Bool or String).
    // Answers true when taken; by default nothing is.
    virtual bool onAssignCustomProperty(Ref* target, const char* name, Ref* value)
    {
        (void)target;
        (void)name;
        (void)value;
        return false;
    }
};

}  // namespace engine

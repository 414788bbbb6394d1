#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease(); the director drains it at
// the end of every frame, so an auto-released object lives to the frame's end.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every held reference. Objects auto-released while draining
    // (by destructors) are drained in the same call.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine

#pragma once
// The argument lists that battle callbacks take from their actions: engine
// objects read by position, numbers as decimal texts ("%d" for integers,
// "%f" for coordinates). A list shorter than its form reads is refused with
// a log line naming the callback, so no callback reads past a list's end.
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "base/Array.h"
#include "base/Log.h"
#include "base/String.h"

namespace packed {

inline bool hasItems(engine::Array* list, unsigned int needed, const char* who)
{
    if (list && list->count() >= needed) return true;
    engine::log("%s: a list of %u items is too short (%u needed)", who, list ? list->count() : 0u, needed);
    return false;
}

template <class T>
T* objectAt(engine::Array* list, unsigned int index)
{
    return list && index < list->count() ? dynamic_cast<T*>(list->objectAtIndex(index)) : nullptr;
}

// The integer part of a number text; 0 for anything else.
inline int intAt(engine::Array* list, unsigned int index)
{
    auto* text = objectAt<engine::String>(list, index);
    return text ? static_cast<int>(std::strtod(text->getCString(), nullptr)) : 0;
}

inline engine::String* integerText(int value) { return engine::String::createWithFormat("%d", value); }
inline engine::String* coordinateText(float value) { return engine::String::createWithFormat("%f", value); }

inline engine::Array* list(std::initializer_list<engine::Ref*> items)
{
    engine::Array* made = engine::Array::create();
    for (engine::Ref* item : items) made->addObject(item);
    return made;
}

}  // namespace packed

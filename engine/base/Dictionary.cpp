/*
 * Keeps counted objects in a hash map for lookup and their keys in a vector for insertion order;
 * both must hold the same keys. Setting retains the object, and replacing, removing or clearing
 * releases it once the containers are up to date. Text and integer keys share one key struct, with
 * the unused half left at 0 or empty.
 */
#include "base/Dictionary.h"

#include <algorithm>
#include <typeinfo>

#include "base/Array.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"

namespace engine {

namespace {
const String* emptyText()
{
    static String* empty = [] {
        String* s = String::create("");
        s->retain();  // kept for the whole run
        return s;
    }();
    return empty;
}

// Most values are Strings: testing the exact type first spares a full
// dynamic cast at every lookup of the general data.
const String* asString(const Ref* object)
{
    // typeid throws on a dereferenced null pointer, so null leaves first; the dynamic cast below
    // still accepts types derived from String.
    if (!object) return nullptr;
    if (typeid(*object) == typeid(String)) return static_cast<const String*>(object);
    return dynamic_cast<const String*>(object);
}
}  // namespace

Dictionary* Dictionary::create()
{
    Dictionary* dict = new Dictionary();
    dict->autorelease();
    return dict;
}

Dictionary::~Dictionary()
{
    removeAllObjects();
}

Ref* Dictionary::find(const KeyView& key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : it->second;
}

Ref* Dictionary::objectForKey(std::string_view key) const { return find({key, 0}); }
Ref* Dictionary::objectForKey(int key) const { return find({"", key}); }

const String* Dictionary::valueForKey(std::string_view key) const
{
    const String* s = asString(objectForKey(key));
    // Misses share one empty String, and a value of another type, such as an Integer, gives it too
    // instead of being converted.
    return s ? s : emptyText();
}

const String* Dictionary::valueForKey(int key) const
{
    const String* s = asString(objectForKey(key));
    return s ? s : emptyText();
}

void Dictionary::set(Ref* object, const Key& key, KeyKind kind)
{
    if (!object) {
        log("Dictionary::setObject: null object ignored");
        return;
    }
    // The empty text and the integer 0 both become the key {"", 0}, so a mix could collide. The
    // kind stays even when the last key is removed singly; only removeAllObjects() clears it.
    if (_kind != KeyKind::None && _kind != kind) {
        log("Dictionary::setObject: text and integer keys cannot be mixed");
        return;
    }
    _kind = kind;
    // Retained before the old value is released: setting the same object again at a count of 1
    // would otherwise delete it.
    object->retain();
    auto it = _values.find(key);
    if (it != _values.end()) {
        Ref* old = it->second;
        it->second = object;
        old->release();
        return;
    }
    _values.emplace(key, object);
    // Only a new key is appended, so replacing a value keeps its place: setting a, b, then a again
    // iterates a, b.
    _order.push_back(key);
}

void Dictionary::setObject(Ref* object, const std::string& key) { set(object, {key, 0}, KeyKind::Text); }
void Dictionary::setObject(Ref* object, int key) { set(object, {"", key}, KeyKind::Integer); }

void Dictionary::remove(const Key& key)
{
    auto it = _values.find(key);
    if (it == _values.end()) return;
    Ref* old = it->second;
    _values.erase(it);
    _order.erase(std::find(_order.begin(), _order.end(), key));
    // Released last, since this may run a destructor that uses the dictionary again.
    old->release();
}

void Dictionary::removeObjectForKey(const std::string& key) { remove({key, 0}); }
void Dictionary::removeObjectForKey(int key) { remove({"", key}); }

void Dictionary::removeAllObjects()
{
    // The entries move to a local map first, so destructors run by the releases find an empty
    // dictionary.
    std::unordered_map<Key, Ref*, KeyHash, KeyEqual> old;
    old.swap(_values);
    _order.clear();
    _kind = KeyKind::None;
    for (auto& entry : old) entry.second->release();
}

Array* Dictionary::allKeys() const
{
    Array* keys = Array::createWithCapacity(count());
    for (const Key& key : _order) {
        if (_kind == KeyKind::Integer)
            keys->addObject(Integer::create(key.number));
        else
            keys->addObject(String::create(key.text));
    }
    return keys;
}

std::vector<std::string> Dictionary::textKeys() const
{
    std::vector<std::string> keys;
    if (_kind == KeyKind::Integer) return keys;
    for (const Key& key : _order) keys.push_back(key.text);
    return keys;
}

std::vector<int> Dictionary::intKeys() const
{
    std::vector<int> keys;
    if (_kind != KeyKind::Integer) return keys;
    for (const Key& key : _order) keys.push_back(key.number);
    return keys;
}

Dictionary* Dictionary::copy() const
{
    Dictionary* result = create();
    for (const Key& key : _order) result->set(copyValue(_values.at(key)), key, _kind);
    return result;
}

}  // namespace engine

#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace engine {

class Array;
class String;

// Counted objects under text keys or integer keys (a dictionary uses one kind;
// the first key set decides). Keys iterate in insertion order. It retains its values.
class Dictionary : public Ref {
public:
    static Dictionary* create();
    ~Dictionary() override;

    unsigned int count() const { return static_cast<unsigned int>(_order.size()); }

    // Null when absent. Text keys are looked up as given, without a copy.
    Ref* objectForKey(std::string_view key) const;
    Ref* objectForKey(int key) const;
    // The value as a text: the String itself, or an empty String when the key
    // is absent or holds no text (never null).
    const String* valueForKey(std::string_view key) const;
    const String* valueForKey(int key) const;

    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    void removeAllObjects();

    // The keys in insertion order, as Strings (text keys) or Integers (integer keys).
    Array* allKeys() const;
    std::vector<std::string> textKeys() const;
    std::vector<int> intKeys() const;
    bool usesIntegerKeys() const { return _kind == KeyKind::Integer; }

    // A new auto-released dictionary with value objects copied deeply.
    Dictionary* copy() const;

private:
    enum class KeyKind { None, Text, Integer };
    struct Key {
        std::string text;
        int number = 0;
        bool operator==(const Key& o) const { return text == o.text && number == o.number; }
    };
    // A key to look up with: general-data lookups name their keys by literal
    // texts, which need no string made for them.
    struct KeyView {
        std::string_view text;
        int number = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.number}); }
        size_t operator()(const KeyView& k) const
        {
            return std::hash<std::string_view>()(k.text) ^ (std::hash<int>()(k.number) << 1);
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const
        {
            return a.number == b.number && std::string_view(a.text) == std::string_view(b.text);
        }
    };

    Dictionary() = default;
    Ref* find(const KeyView& key) const;
    void set(Ref* object, const Key& key, KeyKind kind);
    void remove(const Key& key);

    KeyKind _kind = KeyKind::None;
    std::unordered_map<Key, Ref*, KeyHash, KeyEqual> _values;
    std::vector<Key> _order;
};

}  // namespace engine

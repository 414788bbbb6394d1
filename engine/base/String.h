#pragma once
#include <string>

#include "base/Ref.h"

namespace engine {

// A counted text. Number reads follow the C library: intValue is atoi,
// longValue atol, doubleValue strtod (0 when the text is not a number).
class String : public Ref {
public:
    static String* create(const std::string& text = "");
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return _text; }
    const char* getCString() const { return _text.c_str(); }
    void setString(const std::string& text) { _text = text; }
    size_t length() const { return _text.size(); }

    int intValue() const;
    long longValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // "true", "yes" and non-zero numbers are true.
    bool boolValue() const;

    bool isEqual(const Ref* other) const;
    int compare(const char* text) const;
    // A new auto-released String with the same text.
    String* copy() const;

private:
    std::string _text;
};

}  // namespace engine

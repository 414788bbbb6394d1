#pragma once
#include <map>
#include <string>

namespace engine {

// The preference store: typed values under text keys, kept in one file in the
// writable folder ("UserDefault.xml").
//
// Values live in memory until flush(), which writes the whole store to a
// temporary file, syncs it and renames it over the old file, so a crash at any
// moment leaves the old or the new store whole. A store file that cannot be
// read as one is logged and set aside as "<file>.corrupt"; the store then
// starts empty. Values are any bytes (texts that XML cannot carry are kept
// base64-coded in the file).
//
// Main thread only.
class UserDefault {
public:
    // Loads the store on first use.
    static UserDefault* getInstance();
    // Drops the current store without flushing (what a restart sees) and makes
    // the next getInstance() load from `storePath` ("" = the writable folder's
    // "UserDefault.xml").
    static void resetForTests(const std::string& storePath);

    // Absent keys (and null keys, which are logged) answer the default.
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    bool getBoolForKey(const char* key, bool defaultValue = false) const;

    // Null keys are logged and ignored.
    void setStringForKey(const char* key, const std::string& value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setBoolForKey(const char* key, bool value);
    bool hasKey(const char* key) const;
    void deleteValueForKey(const char* key);

    // False, with a log line, when the store could not be written; the file
    // on disk then still holds the previous flush.
    bool flush();
    const std::string& getStorePath() const { return _path; }

private:
    explicit UserDefault(const std::string& path);
    static std::string defaultStorePath();
    void load();
    bool parse(const std::string& text, std::string& reason);
    void setAside(const std::string& reason);
    std::string serialize() const;
    const std::string* find(const char* key, const char* caller) const;
    void set(const char* key, const std::string& value, const char* caller);

    std::string _path;
    std::map<std::string, std::string> _values;
};

}  // namespace engine

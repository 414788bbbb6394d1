#pragma once
#include <set>
#include <string>
#include <vector>

namespace engine {
class SceneValue;
}

// Checks scene files against docs/scene-format.md, strictly: where the
// reader logs and skips, the checker reports an error, so a broken sample
// file fails the build's tests. Each error reads "<file>: <element>: <what>".
class SceneChecker {
public:
    // Every "*.ccbi" file below the folder (sorted), embedded files looked up among them.
    std::vector<std::string> checkFolder(const std::string& folder);
    // One file; embedded files are looked up beside it and among `knownFiles` (file names).
    std::vector<std::string> checkFile(const std::string& path, const std::set<std::string>& knownFiles = {});
    // Text already in memory, named `name` in errors.
    std::vector<std::string> checkText(const std::string& text, const std::string& name,
                                       const std::set<std::string>& knownFiles = {});

private:
    void checkDocument(const engine::SceneValue& document);
    void checkNode(const engine::SceneValue& node, const std::string& path);
    void checkProperties(const engine::SceneValue& properties, const std::string& path);
    void checkProperty(const std::string& name, const engine::SceneValue& value, const std::string& path);
    void checkCallback(const engine::SceneValue& value, const std::string& path, bool control);
    void checkTarget(const engine::SceneValue& target, const std::string& path);
    void checkTimelines(const engine::SceneValue& timelines);
    void checkTimeline(const engine::SceneValue& timeline, const std::string& path);
    void checkTrack(const engine::SceneValue& track, float duration, const std::string& path);
    void checkTime(const engine::SceneValue& holder, float duration, const std::string& path);
    void checkKeys(const engine::SceneValue& object, const std::vector<const char*>& known, const std::string& path);
    void error(const std::string& path, const std::string& message);

    std::string _name;
    std::set<std::string> _knownFiles;
    std::set<std::string> _ids;
    std::vector<std::string> _errors;
};

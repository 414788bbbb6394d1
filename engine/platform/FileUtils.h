#pragma once
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Array;
class Dictionary;
class Ref;

// Finds and reads the game's files and writes its own.
//
// Names are looked up along the search paths, in order. Relative search-path
// entries are taken below the resource root (the assets folder, a setting of
// the host); absolute entries stand as they are. The writable folder is
// searched only when it is listed as a search path.
//
// Every read that fails answers empty/null/false and logs one line naming the
// path; nothing here throws or aborts.
//
// Look-ups are remembered (labels look up their fonts at every layout, sounds
// their files at every play): each name's full path, each tested path's
// answer and the writable folder's presence. A path found missing inside the
// writable folder is asked of the disk again each time, so a file downloaded
// there by any means is found at once. The memory is forgotten when the
// resource root, the search paths or the writable folder change and whenever
// a file is written or removed through FileUtils; whoever writes files by
// other means outside the writable folder, or removes one inside it, calls
// purgeCachedEntries().
class FileUtils {
public:
    static FileUtils* getInstance();

    // The assets folder relative search paths stand on ("" = the working folder).
    void setResourceRoot(const std::string& path);
    std::string getResourceRoot() const;

    // Replaces the list (the default is one entry, "", the resource root itself).
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The entries as installed.
    std::vector<std::string> getSearchPaths() const;
    // Each entry as the folder it names, ending in "/".
    std::vector<std::string> getFullSearchPaths() const;

    // The first existing file for the name along the search paths; an absolute
    // name answers itself. Not found: the name unchanged (the caller's open
    // then fails and reports it).
    std::string fullPathForFilename(const std::string& name) const;
    // `name` beside the file `relativeToFile` (a sheet's texture beside the sheet).
    std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeToFile) const;
    // A regular file, by absolute path or found along the search paths.
    bool isFileExist(const std::string& name) const;
    // A regular file at exactly this path (not looked up along the search paths).
    bool isRegularFile(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Forgets every remembered look-up (see above).
    void purgeCachedEntries();
    // Changes whenever the look-ups are forgotten: what others learn from
    // files stays true while it does not.
    unsigned long getLookUpGeneration() const;

    // The whole file, looked up like fullPathForFilename. Empty, and a log
    // line, when it cannot be read.
    std::vector<unsigned char> getFileData(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // Writes a temporary file beside `path`, syncs it and renames it over
    // `path`, so readers (and a crash at any moment) see the old or the new
    // file whole, never a part. False, with a log line, on failure; the old
    // file is then untouched.
    bool writeFileAtomically(const std::string& path, const std::string& bytes, unsigned int mode = 0644) const;
    bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) const;
    bool removeFile(const std::string& path) const;
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectories(const std::string& path) const;

    // The folder the game writes to, ending in "/", created on demand.
    // Default: $HOME/.local/share/gildmarch/files/.
    std::string getWritablePath() const;
    // A host setting; "" restores the default. A missing "/" is added.
    void setWritablePath(const std::string& path);

    // Where a picture the engine writes (screenshot, render texture) may go:
    // a relative name lands in the writable folder; an absolute path must lie
    // inside it or be one the host was given (allowOutputPath). "" and the log
    // line "FileUtils: refusing to write <path> outside the writable folder"
    // when it would land anywhere else (".." included).
    std::string outputPathFor(const std::string& path) const;
    // A file the host was told to write (its --screenshot targets).
    void allowOutputPath(const std::string& path);

    // Property lists (see PropertyList). Null, with a log line, when the file
    // is missing or malformed or its root is of the other kind.
    Dictionary* createDictionaryWithContentsOfFile(const std::string& name) const;
    Array* createArrayWithContentsOfFile(const std::string& name) const;
    Dictionary* createDictionaryWithContentsOfText(const std::string& text) const;
    // Written atomically; reads back equal. False, with a log line, on failure.
    bool writeToFile(const Dictionary* dict, const std::string& path) const;
    bool writeToFile(const Array* list, const std::string& path) const;

    // Back to the defaults (resource root, search paths, writable path), for tests.
    void restoreDefaults();

private:
    FileUtils() = default;
    struct LookUp {
        std::string path;  // the file found, or the name itself
        bool exists;  // a regular file is at `path`
    };
    LookUp lookUp(const std::string& name) const;
    bool isRegularFileLocked(const std::string& path) const;
    // `remembered` turns false when the answer was not kept (see above).
    bool isRegularFileLocked(const std::string& path, bool& remembered) const;
    bool insideWritableFolderLocked(const std::string& path) const;
    void forgetLocked() const;
    std::string writableFolderLocked() const;
    std::string searchFolder(const std::string& entry) const;
    bool readFile(const std::string& name, std::string& out) const;
    bool writeRoot(const Ref* root, const std::string& path) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths{""};
    std::string _writablePath;  // "" = the default
    std::vector<std::string> _allowedOutputs;
    // The memory of look-ups (guarded by _mutex).
    mutable std::unordered_map<std::string, LookUp> _lookUps;
    mutable std::unordered_map<std::string, bool> _regularFiles;
    mutable bool _writableFolderMade = false;
    mutable unsigned long _generation = 0;
};

}  // namespace engine

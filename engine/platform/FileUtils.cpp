/*
 * Turns file names into paths through an ordered list of search folders, reads and writes files,
 * and decides which output paths are permitted. Names are resolved by lookUp, which remembers
 * answers in two maps, one per name and one per tested path. Those maps, the folder settings and
 * the allowed outputs share _mutex; a change to the folder settings, like a successful write or
 * removal made here, clears the maps through forgetLocked. The mutex is not recursive, so the
 * methods ending in Locked and searchFolder run with it held and must not take it again.
 */
#include "platform/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "platform/PropertyList.h"

namespace engine {

namespace {

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// An empty path stays empty: a slash added to it would turn a relative path into one from the root
// of the disk.
std::string withSlash(const std::string& path)
{
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool statsAsRegularFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
std::string parentFolder(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take only part of the data, so the loop moves on by what was accepted. An interrupted
// call is repeated; on other errors errno is left for the caller to report.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes a finished rename durable too; failure here loses nothing already
// written, so it is not reported.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// One temporary name per target keeps a crash from leaving a trail of
// orphans: the next write of the same file reuses and replaces it. Writers
// inside this process take turns, so two never share a temporary file.
std::mutex& atomicWriteMutex()
{
    // Taken before _mutex in writeFileAtomically, so code holding _mutex must not start a write.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withSlash(path);
    forgetLocked();
}

std::string FileUtils::getResourceRoot() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Entries are kept as given and joined to the resource root at each look-up, so a later change
    // of root moves the relative ones.
    _searchPaths = paths;
    forgetLocked();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), path);
    else
        _searchPaths.push_back(path);
    forgetLocked();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

std::vector<std::string> FileUtils::getFullSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> folders;
    for (const std::string& entry : _searchPaths) folders.push_back(searchFolder(entry));
    return folders;
}

// Caller holds _mutex.
std::string FileUtils::searchFolder(const std::string& entry) const
{
    // With the root "/game/", "hd" becomes "/game/hd/" and an empty entry the root itself; an
    // absolute entry ignores the root.
    if (isAbsolute(entry)) return withSlash(entry);
    return withSlash(_resourceRoot + entry);
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(_mutex);
    forgetLocked();
}

// Caller holds _mutex.
unsigned long FileUtils::getLookUpGeneration() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _generation;
}

// Caller holds _mutex.
void FileUtils::forgetLocked() const
{
    ++_generation;
    _lookUps.clear();
    _regularFiles.clear();
    _writableFolderMade = false;
}

// Caller holds _mutex.
bool FileUtils::insideWritableFolderLocked(const std::string& path) const
{
    // A plain prefix test respects folder borders because the writable folder ends in a slash:
    // "/data/files2/x" does not start with "/data/files/".
    return path.starts_with(writableFolderLocked());
}

// Caller holds _mutex. A miss inside the writable folder is not remembered:
// downloads land there by any means (the host, a picture or patch request)
// and must be found at once; every other answer is.
bool FileUtils::isRegularFileLocked(const std::string& path, bool& remembered) const
{
    // A remembered answer returns without touching the flag, so the caller must have set it to
    // true.
    auto known = _regularFiles.find(path);
    if (known != _regularFiles.end()) return known->second;
    const bool regular = statsAsRegularFile(path);
    remembered = regular || !insideWritableFolderLocked(path);
    if (remembered) _regularFiles.emplace(path, regular);
    return regular;
}

// Caller holds _mutex.
bool FileUtils::isRegularFileLocked(const std::string& path) const
{
    bool remembered = true;
    return isRegularFileLocked(path, remembered);
}

FileUtils::LookUp FileUtils::lookUp(const std::string& name) const
{
    // The lock is held across the disk tests, so settings cannot change halfway and the answer
    // stored fits them.
    std::lock_guard<std::mutex> lock(_mutex);
    auto known = _lookUps.find(name);
    if (known != _lookUps.end()) return known->second;
    // Stays true while every path tested had a remembered answer.
    bool remembered = true;
    auto test = [&](const std::string& path) {
        bool answerRemembered = true;
        const bool regular = isRegularFileLocked(path, answerRemembered);
        // One miss that may not be remembered keeps the whole look-up out of the map. If the
        // writable folder is searched first and "a.png" is found in a later folder, a copy
        // downloaded afterwards must still win.
        remembered = remembered && answerRemembered;
        return regular;
    };
    // A name that is not found keeps itself as path, which fullPathForFilename then returns.
    LookUp found{name, false};
    if (isAbsolute(name)) {
        found.exists = test(name);
    } else {
        for (const std::string& entry : _searchPaths) {
            std::string candidate = searchFolder(entry) + name;
            if (test(candidate)) {
                found = {candidate, true};
                break;
            }
        }
        // Not found along the paths: the name stands as a path of its own.
        if (!found.exists) found.exists = test(name);
    }
    if (remembered) _lookUps.emplace(name, found);
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return name;
    return lookUp(name).path;
}

// Works on text alone: "a.png" beside "img/set.plist" gives "img/a.png", whether or not it exists.
std::string FileUtils::fullPathFromRelativeFile(const std::string& name, const std::string& relativeToFile) const
{
    if (isAbsolute(name)) return name;
    size_t slash = relativeToFile.rfind('/');
    if (slash == std::string::npos) return name;
    return relativeToFile.substr(0, slash + 1) + name;
}

bool FileUtils::isFileExist(const std::string& name) const
{
    if (name.empty()) return false;
    return lookUp(name).exists;
}

bool FileUtils::isRegularFile(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return isRegularFileLocked(path);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::readFile(const std::string& name, std::string& out) const
{
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: cannot read a file without a name");
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat info;
    // Checked on the open descriptor, so the test concerns the very file that is read. A folder
    // can be opened for reading too, hence the test.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log("FileUtils: cannot read %s: not a file", path.c_str());
        ::close(fd);
        return false;
    }
    // Only a size hint; the loop goes on until read returns 0, so a file that changes length
    // meanwhile is still read to its end.
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            out.clear();
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& name) const
{
    std::string bytes;
    // A failed read and an empty file give the same empty result; readFile tells them apart.
    if (!readFile(name, bytes)) return {};
    return {bytes.begin(), bytes.end()};
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::string text;
    readFile(name, text);
    return text;
}

// Writes the bytes to a temporary file beside the target, then renames it over the target. Readers
// see the old content or the new, and when a step up to the rename fails the old file stays.
bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes, unsigned int mode) const
{
    if (path.empty() || path.back() == '/') {
        log("FileUtils: cannot write \"%s\": not a file name", path.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(atomicWriteMutex());
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Flushed before the rename, since otherwise a crash could leave the final name on incomplete
    // data.
    bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved at once, because close may change errno. Closing happens in either case, but its error
    // counts only if nothing failed earlier, so the log names the first cause.
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(parentFolder(path));
    // A patch can add a file that was missing.
    std::lock_guard<std::mutex> memory(_mutex);
    forgetLocked();
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) const
{
    return writeFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (::unlink(path.c_str()) == 0) {
        std::lock_guard<std::mutex> lock(_mutex);
        forgetLocked();
        return true;
    }
    log("FileUtils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool FileUtils::createDirectories(const std::string& path) const
{
    if (path.empty()) return false;
    std::string partial;
    size_t start = 0;
    // For "/a/b/" the prefixes are "", "/a", "/a/b" and "/a/b/"; the empty one is skipped and the
    // last already exists.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        // EEXIST also comes back when a file has that name, which the check after the loop finds
        // out.
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create folder %s: %s", partial.c_str(), std::strerror(errno));
            return false;
        }
        start = slash + 1;
    }
    if (!isDirectoryExist(path)) {
        log("FileUtils: cannot create folder %s: a file is in the way", path.c_str());
        return false;
    }
    return true;
}

// Caller holds _mutex.
std::string FileUtils::writableFolderLocked() const
{
    return _writablePath.empty() ? homeFolder() + "/.local/share/gildmarch/files/" : _writablePath;
}

std::string FileUtils::getWritablePath() const
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        path = writableFolderLocked();
        if (_writableFolderMade) return path;
    }
    // The disk work runs without the lock. Two threads may both get here, which does no harm
    // because createDirectories accepts folders that exist.
    if (!isDirectoryExist(path)) createDirectories(path);
    // If the folder could not be made, the flag stays false and the next call tries again; the
    // path is returned regardless.
    const bool made = isDirectoryExist(path);
    std::lock_guard<std::mutex> lock(_mutex);
    // Unless the setting changed meanwhile.
    if (path == writableFolderLocked()) _writableFolderMade = made;
    return path;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Empty input stays empty and selects the default folder.
    _writablePath = withSlash(path);
    forgetLocked();
}

Dictionary* FileUtils::createDictionaryWithContentsOfFile(const std::string& name) const
{
    std::string text;
    if (!readFile(name, text)) return nullptr;
    return PropertyList::parseDictionary(text, fullPathForFilename(name));
}

Array* FileUtils::createArrayWithContentsOfFile(const std::string& name) const
{
    std::string text;
    if (!readFile(name, text)) return nullptr;
    return PropertyList::parseArray(text, fullPathForFilename(name));
}

Dictionary* FileUtils::createDictionaryWithContentsOfText(const std::string& text) const
{
    return PropertyList::parseDictionary(text, "text");
}

bool FileUtils::writeRoot(const Ref* root, const std::string& path) const
{
    std::string text;
    // Serialised in memory first, so a failure here leaves the file on disk as it was.
    if (!PropertyList::serialize(root, text)) {
        log("FileUtils: %s not written", path.c_str());
        return false;
    }
    return writeFileAtomically(path, text);
}

bool FileUtils::writeToFile(const Dictionary* dict, const std::string& path) const
{
    return writeRoot(dict, path);
}

bool FileUtils::writeToFile(const Array* list, const std::string& path) const
{
    return writeRoot(list, path);
}

namespace {
// Compares part by part, so "/data/files2/x" is not inside "/data/files/". Both paths must be
// normalised already, or ".." would pass as an ordinary part.
bool insideFolder(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.begin();
    for (const auto& part : folder) {
        if (part.empty()) continue;  // the trailing separator of a folder
        if (p == path.end() || *p != part) return false;
        ++p;
    }
    // Something must follow: the folder itself is no file to write.
    return p != path.end() && !p->empty();
}
}  // namespace

// Returns the normalised path to write to, or "" when refused. With the writable folder
// "/data/files/", "a/../b" gives "/data/files/b", while "../x" becomes "/data/x" and is refused.
std::string FileUtils::outputPathFor(const std::string& path) const
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(getWritablePath()).lexically_normal();
    const fs::path given(path);
    const fs::path target = (given.is_absolute() ? given : folder / given).lexically_normal();
    bool allowed = !path.empty() && insideFolder(target, folder);
    // Named outputs count only for absolute paths and must equal the target after normalising; a
    // file below a named path is not covered.
    if (!allowed && given.is_absolute()) {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const std::string& named : _allowedOutputs) allowed = allowed || fs::path(named).lexically_normal() == target;
    }
    if (!allowed) {
        log("FileUtils: refusing to write %s outside the writable folder", path.c_str());
        return "";
    }
    return target.string();
}

void FileUtils::allowOutputPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _allowedOutputs.push_back(path);
}

void FileUtils::restoreDefaults()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _allowedOutputs.clear();
    _resourceRoot.clear();
    // The single empty entry stands for the resource root itself.
    _searchPaths = {""};
    _writablePath.clear();
    forgetLocked();
}

}  // namespace engine

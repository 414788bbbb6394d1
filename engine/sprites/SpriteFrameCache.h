#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "sprites/SpriteFrame.h"

namespace engine {

class Dictionary;

// Named frames from sprite-sheet property lists ("frames" with frame/offset/
// rotated/sourceSize keys in the common sheet formats 0 to 3, and "metadata"
// naming the texture). A sheet file is loaded once until its frames are removed.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // The texture is the metadata's textureFileName resolved beside the sheet
    // (or the sheet's name with ".png"). False and a log line naming the file
    // when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Adds the frames of an already read sheet dictionary; answers how many were added.
    int addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture, const std::string& sheetKey = "");
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame has the name (no log: callers test for presence).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool isSheetLoaded(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that came from this sheet file. A name that another
    // loaded sheet defines too passes to that sheet's frame, so two sheets
    // sharing a frame name cannot take the name from each other.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames nothing but the cache uses.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t frameCount() const { return _frames.size(); }

private:
    std::string sheetKeyFor(const std::string& plist) const;

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::vector<std::string>> _framesOfSheet;
    // A loaded sheet's frames whose names an earlier sheet holds, by name,
    // in loading order: (sheet key, frame).
    std::map<std::string, std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>> _waitingFrames;
};

}  // namespace engine

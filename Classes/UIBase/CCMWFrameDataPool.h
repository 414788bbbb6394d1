#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UIBase/CCMWAnimationData.h"
#include "UIBase/CCMWAnimationFileData.h"
#include "base/Ref.h"

// Parses each clip-animation file once and keeps it by name. A file is
// trusted for nothing: every count and index is checked against the bytes
// that are there, and a file that fails any check is refused whole (null and
// one log line) and not cached.
class CCMWFrameDataPool : public engine::Ref {
public:
    static CCMWFrameDataPool* sharedMWFrameDataPool();

    // Shared with the sprites that play from it, so releasing the cache never
    // pulls data from under a sprite.
    std::shared_ptr<const CCMWAnimationFileData> loadFrameData(const std::string& name);
    std::shared_ptr<const CCMWAnimationFileData> getAnimationFileDataWithName(const std::string& name) const;
    // Null (and a log line) for an uncached file or an animation it lacks.
    std::unique_ptr<CCMWAnimationData> getAnimationData(int index, const std::string& name) const;
    static std::unique_ptr<CCMWAnimationData> getAnimationData(int index, const CCMWAnimationFileData& record);

    std::vector<unsigned char> loadDataFromFile(const std::string& name) const;
    // The parse itself, public so callers can check bytes without caching them.
    static std::shared_ptr<CCMWAnimationFileData> parse(const std::vector<unsigned char>& bytes, const std::string& name);
    void releaseAllAnimationFileData();

    static int ReadByte(const unsigned char* p) { return p[0]; }
    static int ReadUByte(const unsigned char* p) { return p[0]; }
    static int ReadShort(const unsigned char* p) { return static_cast<int16_t>(ReadUShort(p)); }
    static int ReadUShort(const unsigned char* p) { return (p[0] << 8) | p[1]; }
    static int32_t ReadInt(const unsigned char* p) { return static_cast<int32_t>(ReadUInt(p)); }
    static uint32_t ReadUInt(const unsigned char* p)
    {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }

private:
    std::map<std::string, std::shared_ptr<CCMWAnimationFileData>> _files;
};

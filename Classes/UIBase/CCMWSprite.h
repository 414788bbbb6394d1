#pragma once
#include <memory>
#include <string>
#include <vector>

#include "UIBase/CCMWAnimationData.h"
#include "UIBase/CCMWAnimationFileData.h"
#include "base/RefPtr.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteBatchNode.h"

class CCMWSpriteListener;

// Plays animations of a binary clip-animation file: one engine sprite per
// image clip of the shown frame, placed on the sprite sheet of its image.
// The owner steps it with tick(dt).
class CCMWSprite : public engine::Node {
public:
    static CCMWSprite* create(const char* file, const std::string& imageName, int animation);
    static CCMWSprite* create(const char* file, const std::vector<std::string>& imageNames, int animation);
    ~CCMWSprite() override;

    // False, with a log line, when the file is refused or an image cannot be loaded.
    bool initWithMWFile(const char* file, const std::vector<std::string>& imageNames, int animation);

    void playAnimation(int index);
    void tick(float dt);
    void setFrameIndex(int index);
    void setEndFrame();
    void setFrameDuration(float seconds) { _frameThreshold = seconds; }
    void setAnimationDelay(float delay, bool visible);

    engine::Sprite* getClip(int i) const;
    void setClipVisible(int i, bool visible);
    void setAllClipVisible(bool visible);
    int numOfClip() const;

    // World-space collision rectangles of the shown frame.
    std::vector<engine::Rect> getCollisionRect() const;

    void setExternalSpriteSheet(engine::SpriteBatchNode* sheet, unsigned int index) { setExternalSpriteSheet(sheet, index, 0); }
    void setExternalSpriteSheet(engine::SpriteBatchNode* sheet, unsigned int index, int z);

    void setCustomPosition(const engine::Vec2& position);
    void setCustomAnchorPoint(const engine::Vec2& anchor);
    void setCustomAnchorPointForSprite(const engine::Vec2& anchor) { setCustomAnchorPoint(anchor); }
    void setCustomAnchorPointForItems(const engine::Vec2& anchor);

    void setColor(const engine::Color3B& color) override;
    engine::Color3B getColor() const;
    uint8_t getOpacity() const;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;

    void setReverse(bool reverse) { _isReverse = reverse; }
    void setLoop(bool loop) { _isLoop = loop; }
    // Not owned: the listener outlives the sprite or clears itself.
    void setListener(CCMWSpriteListener* listener) { _listener = listener; }

    int getCurrentAnimation() const { return _curAnimation; }
    int getCurrentFrame() const { return _curFrame; }
    int getFrameCount() const { return _frameCount; }
    bool isFinished() const { return _isFinished; }
    float getFrameThreshold() const { return _frameThreshold; }
    engine::SpriteBatchNode* getSpriteSheet(unsigned int index) const;

private:
    void initSpriteFromAnimationData();
    void detachClipsFromSheets();
    void showClip(const CCMWClipData& clip, size_t spriteIndex);
    void placeLikeThisNode(engine::Sprite* sprite, const engine::Vec2& localPosition) const;
    std::vector<engine::Sprite*> coloredSprites() const;

    std::vector<engine::RefPtr<engine::Sprite>> _clipSprites;
    std::vector<int> _clipSheet;  // sheet index each engine sprite is on, -1 none
    std::vector<engine::RefPtr<engine::SpriteBatchNode>> _sheets;
    std::vector<bool> _sheetExternal;
    std::vector<engine::Rect> _collisionRects;
    std::shared_ptr<const CCMWAnimationFileData> _fileData;
    std::unique_ptr<CCMWAnimationData> _animation;
    int _curAnimation = -1;
    int _curFrame = 0;
    int _frameCount = 0;
    float _frameThreshold = 0;
    float _elapsed = 0;
    float _delay = 0;
    bool _isReverse = false;
    bool _isLoop = false;
    bool _isFinished = false;
    float _baseFrameTime = 0.1f;
    CCMWSpriteListener* _listener = nullptr;
    float _speed = 3.0f;
};

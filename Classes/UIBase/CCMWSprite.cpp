/*
 * Turns the clips of the current frame into engine sprites attached to batch-node sheets and steps
 * through the frames over time. playAnimation builds the animation and grows a pool of reusable
 * sprites, setFrameIndex detaches the previous frame and attaches the new one through showClip,
 * and tick decides when to move on. _clipSheet runs parallel to _clipSprites and _sheetExternal to
 * _sheets, so both of a pair must grow together. Sheets created here are children of the node and
 * inherit its transform, while clips on external sheets are given world positions.
 */
#include "UIBase/CCMWSprite.h"

#include <algorithm>
#include <cmath>

#include "UIBase/CCMWFrameDataPool.h"
#include "UIBase/CCMWSpriteListener.h"
#include "base/Log.h"

using engine::Rect;
using engine::Sprite;
using engine::SpriteBatchNode;
using engine::Vec2;

CCMWSprite* CCMWSprite::create(const char* file, const std::string& imageName, int animation)
{
    return create(file, std::vector<std::string>{imageName}, animation);
}

CCMWSprite* CCMWSprite::create(const char* file, const std::vector<std::string>& imageNames, int animation)
{
    auto* sprite = new CCMWSprite();
    if (sprite->initWithMWFile(file, imageNames, animation)) {
        sprite->autorelease();
        return sprite;
    }
    // Not yet in the autorelease pool, so a sprite that failed to initialise is deleted directly.
    delete sprite;
    return nullptr;
}

CCMWSprite::~CCMWSprite()
{
    // Engine sprites may sit on external sheets that outlive this node.
    detachClipsFromSheets();
}

bool CCMWSprite::initWithMWFile(const char* file, const std::vector<std::string>& imageNames, int animation)
{
    if (!Node::init() || file == nullptr) return false;
    _fileData = CCMWFrameDataPool::sharedMWFrameDataPool()->loadFrameData(file);
    if (!_fileData) return false;
    // The order of the names matters: a clip's imageIndex picks the sheet at that position.
    for (const auto& image : imageNames) {
        SpriteBatchNode* sheet = SpriteBatchNode::create(image);
        if (sheet == nullptr) {
            engine::log("CCMWSprite: cannot load sheet %s for %s", image.c_str(), file);
            return false;
        }
        _sheets.emplace_back(sheet);
        _sheetExternal.push_back(false);
        addChild(sheet);
    }
    // No valid index equals -1, so playAnimation is sure to build the data instead of taking its
    // restart path. An unknown animation does not fail the init; the sprite then shows nothing and
    // tick returns at once.
    _curAnimation = -1;
    _baseFrameTime = 0.1f;
    playAnimation(animation);
    _speed = 3.0f;
    return true;
}

// Asking for the animation already playing restarts it without building it again. The index is
// stored before setFrameIndex runs, because that call reports _curAnimation to the listener.
void CCMWSprite::playAnimation(int index)
{
    if (index != _curAnimation) {
        auto built = CCMWFrameDataPool::getAnimationData(index, *_fileData);
        if (!built) return;  // an unknown animation leaves the playing one as it is
        _animation = std::move(built);
        _frameCount = static_cast<int>(_animation->frames.size());
        initSpriteFromAnimationData();
    }
    _curAnimation = index;
    _isFinished = false;
    setFrameIndex(_isReverse ? _frameCount - 1 : 0);
}

// Grows the pool to the largest number of image clips in a frame of this animation. It never
// shrinks, so pointers from getClip stay valid when a smaller animation follows.
void CCMWSprite::initSpriteFromAnimationData()
{
    while (static_cast<int>(_clipSprites.size()) < _animation->maxImageClipCount()) {
        Sprite* sprite = Sprite::create();
        // With the anchor at the lower left, a clip's position is its corner, which the extent
        // sums in setFrameIndex rely on.
        sprite->setAnchorPoint(Vec2(0, 0));
        _clipSprites.emplace_back(sprite);
        _clipSheet.push_back(-1);
    }
}

void CCMWSprite::detachClipsFromSheets()
{
    for (size_t i = 0; i < _clipSprites.size(); ++i) {
        if (_clipSheet[i] < 0) continue;
        // The pool's counted reference keeps the sprite alive for reuse after its sheet lets go.
        _clipSprites[i]->removeFromParentAndCleanup(true);
        _clipSheet[i] = -1;
    }
}

// An external sheet is not under this node, so the transform is copied by hand. It is a snapshot:
// moving the node later does not carry the sprite along until the clip is placed again.
void CCMWSprite::placeLikeThisNode(Sprite* sprite, const Vec2& localPosition) const
{
    sprite->setPosition(convertToWorldSpaceAR(localPosition));
    sprite->setRotation(getRotation());
    sprite->setAnchorPoint(getAnchorPoint());
    sprite->setScaleX(getScaleX());
    sprite->setScaleY(getScaleY());
}

void CCMWSprite::showClip(const CCMWClipData& clip, size_t spriteIndex)
{
    Sprite* sprite = _clipSprites[spriteIndex].get();
    SpriteBatchNode* sheet = _sheets[clip.imageIndex].get();
    // A batch node draws its children with one texture, so the sprite must take the sheet's
    // texture before it is added.
    sprite->setTexture(sheet->getTexture());
    sprite->setTextureRect(clip.extra.rect);
    _clipSheet[spriteIndex] = clip.imageIndex;
    if (_sheetExternal[clip.imageIndex])
        placeLikeThisNode(sprite, clip.position);
    else
        sprite->setPosition(clip.position);
    // Flip value 2 mirrors horizontally, 4 vertically and 6 both ways.
    sprite->setFlipX(clip.flip() == 2 || clip.flip() == 6);
    sprite->setFlipY(clip.flip() == 4 || clip.flip() == 6);
    sheet->addChild(sprite);
}

// Out-of-range indexes are ignored and leave the shown frame as it is. Sprites are taken from the
// pool in clip order, and a clip that is skipped uses none.
void CCMWSprite::setFrameIndex(int index)
{
    if (!_animation || index < 0 || index >= _frameCount) return;
    _curFrame = index;
    detachClipsFromSheets();
    _collisionRects.clear();

    size_t nextSprite = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const auto& clip : _animation->frames[index].clips) {
        if (!clip.isImageClip()) {
            if (clip.flags == 15) _collisionRects.emplace_back(clip.position, clip.extra.size);
            continue;
        }
        if (clip.imageIndex >= static_cast<int>(_sheets.size())) {
            engine::log("CCMWSprite: %s names image %d but has %zu sheets", _animation->fileName.c_str(),
                        clip.imageIndex, _sheets.size());
            continue;
        }
        showClip(clip, nextSprite++);
        const Rect& r = clip.extra.rect;
        const float left = clip.position.x, bottom = clip.position.y;
        // The first image clip sets the bounds and later ones widen them. Clips at x 10 with width
        // 20 and x 25 with width 30 give 10 to 55, a content width of 45.
        minX = any ? std::min(minX, left) : left;
        minY = any ? std::min(minY, bottom) : bottom;
        maxX = any ? std::max(maxX, left + r.size.width) : left + r.size.width;
        maxY = any ? std::max(maxY, bottom + r.size.height) : bottom + r.size.height;
        any = true;
    }
    // A frame without image clips has no extent.
    setContentSize(engine::Size(maxX - minX, maxY - minY));

    _elapsed = 0;
    // A duration of 6 with a base time of 0.1 gives 0.6. As tick adds three times dt at the
    // default speed, that lasts about 0.2 seconds.
    _frameThreshold = static_cast<float>(_animation->frames[index].duration) * _baseFrameTime;
    if (_listener) _listener->onMWFrameChanged(this, _curAnimation);
}

void CCMWSprite::setEndFrame() { setFrameIndex(_frameCount - 1); }

void CCMWSprite::tick(float dt)
{
    if (!_animation || (_isFinished && !_isLoop)) return;
    if (_delay > 0) {
        _delay -= _speed * dt;
        if (_delay <= 0) setVisible(true);
        return;
    }
    // The tick that reaches the threshold only adds time; the frame changes on the following tick.
    if (_elapsed < _frameThreshold) {
        _elapsed += _speed * dt;
        return;
    }
    int next = _curFrame + (_isReverse ? -1 : 1);
    const bool wrapped = next < 0 || next >= _frameCount;
    if (wrapped) {
        next = _isReverse ? _frameCount - 1 : 0;
        // Set before the listener is told, so a listener that calls playAnimation clears it again.
        // Without a loop the last frame stays on show, since setFrameIndex is then skipped.
        if (!_isLoop) _isFinished = true;
        if (_listener) _listener->onMWAnimationEnded(this, _curAnimation);
    }
    if (!_isFinished) setFrameIndex(next);
}

void CCMWSprite::setAnimationDelay(float delay, bool visible)
{
    if (delay <= 0) return;
    setVisible(visible);
    // Scaled by speed because tick subtracts speed times dt: 2 seconds at speed 3 is stored as 6
    // and still lasts 2 seconds. When it runs out, tick makes the node visible whatever was passed
    // here.
    _delay = _speed * delay;
}

Sprite* CCMWSprite::getClip(int i) const
{
    return i >= 0 && i < static_cast<int>(_clipSprites.size()) ? _clipSprites[i].get() : nullptr;
}

// Visibility belongs to the pooled sprite and showClip does not reset it, so a hidden slot stays
// hidden in later frames.
void CCMWSprite::setClipVisible(int i, bool visible)
{
    if (Sprite* clip = getClip(i)) clip->setVisible(visible);
}

void CCMWSprite::setAllClipVisible(bool visible)
{
    for (auto& clip : _clipSprites) clip->setVisible(visible);
}

// Counts what is attached to the sheets, not the pool, so children that others put on an external
// sheet are included.
int CCMWSprite::numOfClip() const
{
    int count = 0;
    for (const auto& sheet : _sheets) count += static_cast<int>(sheet->getChildrenCount());
    return count;
}

SpriteBatchNode* CCMWSprite::getSpriteSheet(unsigned int index) const
{
    return index < _sheets.size() ? _sheets[index].get() : nullptr;
}

std::vector<Rect> CCMWSprite::getCollisionRect() const
{
    std::vector<Rect> rects;
    const Vec2 anchor = getAnchorPointInPoints();
    const float sx = getScaleX(), sy = getScaleY();
    for (const Rect& r : _collisionRects) {
        Vec2 origin = convertToWorldSpaceAR(r.origin);
        // convertToWorldSpaceAR measures from the anchor, while the rectangles are measured from
        // the node's corner, so the scaled anchor offset is taken off.
        origin.x -= anchor.x * sx;
        origin.y -= anchor.y * sy;
        const float width = r.size.width * std::fabs(sx), height = r.size.height * std::fabs(sy);
        // A negative scale mirrors the box to the other side of its origin. With sx -2 and width
        // 10 the width becomes 20 and the origin moves 20 left, keeping sizes positive.
        if (sx < 0) origin.x -= width;
        if (sy < 0) origin.y -= height;
        rects.emplace_back(origin, engine::Size(width, height));
    }
    return rects;
}

void CCMWSprite::setExternalSpriteSheet(SpriteBatchNode* sheet, unsigned int index, int z)
{
    if (sheet == nullptr) return;
    // Holds the sheet through the swap, which may drop the last other reference if it is the one
    // already in the slot.
    engine::RefPtr<SpriteBatchNode> keep(sheet);
    // An index past the end appends, whatever its value, so the sheet lands in the next free slot.
    if (index >= _sheets.size()) {
        _sheets.push_back(keep);
        _sheetExternal.push_back(true);
        return;
    }
    const bool wasExternal = _sheetExternal[index];
    std::vector<size_t> moved;
    for (size_t i = 0; i < _clipSprites.size(); ++i) {
        if (_clipSheet[i] != static_cast<int>(index)) continue;
        // No cleanup here, because the sprite is only changing parents and its running actions
        // should survive.
        _clipSprites[i]->removeFromParentAndCleanup(false);
        moved.push_back(i);
    }
    if (_sheets[index]->getParent() == this) removeChild(_sheets[index].get(), true);
    _sheets[index] = keep;
    for (size_t i : moved) {
        Sprite* sprite = _clipSprites[i].get();
        // Positions on an own sheet are local and need converting; those from an external sheet
        // are already in world space.
        if (!wasExternal) placeLikeThisNode(sprite, sprite->getPosition());
        sheet->addChild(sprite, z);
    }
    _sheetExternal[index] = true;
}

// Shifts the clip sprites by the distance from the node's position to the given one; the node
// itself stays. With the node at (10, 10), passing (15, 12) moves each clip by (5, 2).
void CCMWSprite::setCustomPosition(const Vec2& position)
{
    const Vec2 delta(position.x - getPositionX(), position.y - getPositionY());
    for (auto& clip : _clipSprites)
        clip->setPosition(Vec2(clip->getPositionX() + delta.x, clip->getPositionY() + delta.y));
}

// Moves the node to make up for the new anchor, so an unrotated picture stays where it is: 100
// wide at scale 1, going from anchor 0 to 0.5 adds 50 to x.
void CCMWSprite::setCustomAnchorPoint(const Vec2& anchor)
{
    const Vec2 d(anchor.x - getAnchorPoint().x, anchor.y - getAnchorPoint().y);
    const engine::Size& size = getContentSize();
    setPosition(getPositionX() + size.width * d.x * getScaleX(), getPositionY() + size.height * d.y * getScaleY());
    setAnchorPoint(anchor);
}

void CCMWSprite::setCustomAnchorPointForItems(const Vec2& anchor)
{
    const Vec2 d(anchor.x - getAnchorPoint().x, anchor.y - getAnchorPoint().y);
    for (auto& clip : _clipSprites) {
        clip->setAnchorPoint(anchor);
        const engine::Size& size = clip->getContentSize();
        clip->setPosition(clip->getPositionX() + size.width * d.x, clip->getPositionY() + size.height * d.y);
    }
}

// Gathered afresh on each call, since the attached sprites change with every frame. The getters
// below answer from the first one, or with black, 0 or false when there is none.
std::vector<Sprite*> CCMWSprite::coloredSprites() const
{
    std::vector<Sprite*> sprites;
    for (const auto& sheet : _sheets)
        for (engine::Node* child : sheet->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child)) sprites.push_back(sprite);
    return sprites;
}

void CCMWSprite::setColor(const engine::Color3B& color)
{
    for (Sprite* sprite : coloredSprites()) sprite->setColor(color);
}

engine::Color3B CCMWSprite::getColor() const
{
    const auto sprites = coloredSprites();
    return sprites.empty() ? engine::Color3B(0, 0, 0) : sprites.front()->getColor();
}

uint8_t CCMWSprite::getOpacity() const
{
    const auto sprites = coloredSprites();
    return sprites.empty() ? 0 : sprites.front()->getOpacity();
}

void CCMWSprite::setOpacity(uint8_t opacity)
{
    for (Sprite* sprite : coloredSprites()) sprite->setOpacity(opacity);
}

void CCMWSprite::setOpacityModifyRGB(bool modify)
{
    for (Sprite* sprite : coloredSprites()) sprite->setOpacityModifyRGB(modify);
}

bool CCMWSprite::isOpacityModifyRGB() const
{
    const auto sprites = coloredSprites();
    return !sprites.empty() && sprites.front()->isOpacityModifyRGB();
}

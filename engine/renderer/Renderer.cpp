/*
 * Collects quads and triangles into batches and draws them with OpenGL ES 2 into a stack of
 * off-screen targets. batchFor() finds or opens a batch by program, texture and blend, the draw
 * methods append to it, and flush() draws the open batches in order. Batches do not record target,
 * clip layer or alpha threshold, so a method that changes one of these flushes first. Without a
 * target, draws are dropped. Clipping goes through beginClipStencil(), beginClipContent() and
 * endClip() in that order.
 */
#include "renderer/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "renderer/FrameBuffer.h"
#include "renderer/PixelConversion.h"
#include "renderer/RenderContext.h"
#include "renderer/ShaderProgram.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

namespace engine {

namespace {
// u_projection holds the scale in xy and the offset in zw, as makeTarget() computes them.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main()
{
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Every program paints `color` (premultiplied); a fragment at or below the
// threshold is dropped (clipping stencils).
std::string fragmentShader(const char* color)
{
    // A discarded fragment leaves the stencil alone too, so the transparent parts of a clip shape
    // make no mark. A threshold of -1 discards nothing, as alpha is never below 0.
    return std::string(R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main()
{
    vec4 color = )") + color + R"(;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";
}

// Each clip level takes one bit of the 8-bit stencil.
constexpr int kMaxClipDepth = 8;
// Indices are 16 bits wide, so a batch must stay below 65536 vertices; 65532 divides by both 4 and
// 3, so quads or triangles can fill it exactly.
constexpr size_t kMaxBatchVertices = 65532;
// How many batches may wait open for later draws to join them.
constexpr size_t kMaxOpenBatches = 64;
// How many draws of a batch a later draw is checked against before it gives up moving past it.
constexpr size_t kMaxBoxesSearched = 512;

// Never destroyed at exit: textures freed by exit handlers still find the
// context; shutdown() drops both on purpose.
std::unique_ptr<Renderer>& instance()
{
    static auto* renderer = new std::unique_ptr<Renderer>();
    return *renderer;
}

// Raised by each shutdown(), so a texture name made in a dropped context can be told from a
// current one.
unsigned int& contextGeneration()
{
    static unsigned int generation = 1;
    return generation;
}

// ES 2 wants the internal format equal to the format returned here, and `type` must match the bit
// layout texelsForUpload() writes.
GLenum glFormat(Texture2D::PixelFormat format, GLenum& type)
{
    switch (format) {
    case Texture2D::PixelFormat::RGBA4444: type = GL_UNSIGNED_SHORT_4_4_4_4; return GL_RGBA;
    case Texture2D::PixelFormat::RGB565: type = GL_UNSIGNED_SHORT_5_6_5; return GL_RGB;
    case Texture2D::PixelFormat::A8: type = GL_UNSIGNED_BYTE; return GL_ALPHA;
    case Texture2D::PixelFormat::RGBA8888: break;
    }
    type = GL_UNSIGNED_BYTE;
    return GL_RGBA;
}

bool isMipmapFilter(unsigned int filter)
{
    // The four mipmap filters have consecutive GL values, so a range test covers them.
    return filter >= GL_NEAREST_MIPMAP_NEAREST && filter <= GL_LINEAR_MIPMAP_LINEAR;
}
}  // namespace

Renderer* Renderer::getInstance()
{
    auto& renderer = instance();
    if (renderer) return renderer.get();
    // This must succeed before init(), which uses the shared context without testing it.
    if (!RenderContext::shared()) return nullptr;
    std::unique_ptr<Renderer> made(new Renderer());
    if (!made->init()) return nullptr;
    renderer = std::move(made);
    return renderer.get();
}

void Renderer::shutdown()
{
    // The renderer goes first, so its GL objects are freed while the context still exists; the new
    // generation then makes prepareTexture() upload textures afresh.
    instance().reset();
    RenderContext::shutdown();
    ++contextGeneration();
}

unsigned int Renderer::generation()
{
    return contextGeneration();
}

bool Renderer::init()
{
    _maxTextureSize = RenderContext::shared()->maxTextureSize();
    // A program that is null is not an error here: drawBatch() skips the batches that need it.
    _programs[COLOR_PROGRAM] = ShaderProgram::create("color", kVertexShader, fragmentShader("v_color").c_str());
    _programs[TEXTURE_PROGRAM] =
        ShaderProgram::create("texture", kVertexShader, fragmentShader("texture2D(u_texture, v_texCoord) * v_color").c_str());
    // A8 textures (glyph atlases) carry coverage only: the vertex colour paints it.
    _programs[ALPHA_PROGRAM] =
        ShaderProgram::create("alpha", kVertexShader, fragmentShader("v_color * texture2D(u_texture, v_texCoord).a").c_str());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    // The arrays stay enabled from here on; drawBatch() just sets their pointers.
    glEnableVertexAttribArray(ShaderProgram::POSITION);
    glEnableVertexAttribArray(ShaderProgram::TEX_COORD);
    glEnableVertexAttribArray(ShaderProgram::COLOR);
    return true;
}

Renderer::~Renderer() = default;

// --- frames ---------------------------------------------------------------------

bool Renderer::beginFrame(int pixelsWide, int pixelsHigh, const Rect& viewport, const Size& design)
{
    // Waiting draws belong to the old target, so they go out before it is replaced.
    flush();
    // The buffer is kept from frame to frame while the pixel size stays the same.
    if (!_frame || _frame->width() != pixelsWide || _frame->height() != pixelsHigh) {
        _frame = FrameBuffer::create(pixelsWide, pixelsHigh);
        if (!_frame) return false;
    }
    _targets.clear();
    _drawCalls = 0;
    const Target frame = makeTarget(_frame.get(), viewport, design);
    _targets.push_back(frame);
    bindTarget(frame);
    // The letterbox bars stay black: the whole frame is cleared, not just the viewport.
    clearTarget(Color4F(0, 0, 0, 1));
    return true;
}

void Renderer::endFrame()
{
    // The flush must precede the clear, as drawBatch() draws nothing without a target, and it adds
    // to the draw call count saved below.
    flush();
    _targets.clear();
    _lastFrameDrawCalls = _drawCalls;
}

// Null before the first frame. Nothing is flushed here, so draws still waiting in batches are not
// in the picture; after endFrame() none are.
Image* Renderer::readFrame() const
{
    if (!_frame) return nullptr;
    Image* image = Image::create();
    const std::vector<uint8_t> pixels = _frame->readPixels(false);
    image->initWithRawData(pixels.data(), _frame->width(), _frame->height());
    return image;
}

// --- targets -----------------------------------------------------------------------

void Renderer::pushTarget(FrameBuffer* target, const Size& points)
{
    // Draws made so far go to the old target. The stack keeps a bare pointer, so `target` must
    // live until popTarget().
    flush();
    const Target next = makeTarget(target, Rect(0, 0, float(target->width()), float(target->height())), points);
    _targets.push_back(next);
    bindTarget(next);
}

// `points` (from 0, 0) cover `viewport` (pixels from the buffer's bottom-left).
Renderer::Target Renderer::makeTarget(FrameBuffer* buffer, const Rect& viewport, const Size& points)
{
    Target target;
    target.buffer = buffer;
    target.viewport[0] = int(std::lround(viewport.origin.x));
    target.viewport[1] = int(std::lround(viewport.origin.y));
    target.viewport[2] = int(std::lround(viewport.size.width));
    target.viewport[3] = int(std::lround(viewport.size.height));
    // Maps 0..width to GL's -1..1: at a width of 480, x = 480 gives 480 * 2 / 480 - 1 = 1 and x =
    // 240 gives 0. An empty size takes scale 1 to avoid dividing by zero.
    target.projection[0] = points.width > 0 ? 2 / points.width : 1;
    target.projection[1] = points.height > 0 ? 2 / points.height : 1;
    target.projection[2] = target.projection[3] = -1;
    target.points = points;
    return target;
}

void Renderer::popTarget()
{
    // Flushed before the pop, or the draws would land in the target below.
    flush();
    if (!_targets.empty()) _targets.pop_back();
    if (_targets.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // The clip depth is kept per target, so binding the outer one also brings its own clip test
    // back.
    bindTarget(_targets.back());
}

void Renderer::bindTarget(const Target& target)
{
    target.buffer->bind();
    // Must follow bind(), which sets the viewport to the whole buffer.
    glViewport(target.viewport[0], target.viewport[1], target.viewport[2], target.viewport[3]);
    applyClipTest();
}

void Renderer::clearTarget(const Color4F& color)
{
    flush();
    // glClear() obeys the colour and stencil masks but not the viewport, so both masks are opened
    // first; stencil writes are shut again afterwards.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // The buffer holds premultiplied colours: red 1 at alpha 0.5 is cleared as 0.5.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glStencilMask(0);
}

// --- drawing --------------------------------------------------------------------------

void Renderer::drawQuad(Texture2D* texture, const BlendFunc& blend, const Vertex* quad)
{
    // The four corners must run around the quad, as it is split into 0 1 2 and 0 2 3. With 8
    // vertices already in the batch the indices are 8 9 10 and 8 10 11.
    Batch* batch = batchFor(texture, blend, quad, 4);
    if (!batch) return;
    const uint16_t base = uint16_t(batch->vertices.size());
    batch->vertices.insert(batch->vertices.end(), quad, quad + 4);
    const uint16_t indices[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                 base, uint16_t(base + 2), uint16_t(base + 3)};
    batch->indices.insert(batch->indices.end(), indices, indices + 6);
}

void Renderer::drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices, size_t count)
{
    // Vertices that do not fill a triangle are dropped, 7 becoming 6; a list above the batch limit
    // is dropped whole, not split.
    count -= count % 3;
    if (count == 0 || count > kMaxBatchVertices) return;
    Batch* batch = batchFor(texture, blend, vertices, count);
    if (!batch) return;
    const uint16_t base = uint16_t(batch->vertices.size());
    batch->vertices.insert(batch->vertices.end(), vertices, vertices + count);
    for (size_t i = 0; i < count; ++i) batch->indices.push_back(uint16_t(base + i));
}

// True when `box` overlaps nothing drawn in the batch, so drawing it earlier than that batch
// changes no pixel. The box around the whole batch settles most distant cases without a search.
bool Renderer::mayPass(const Batch& batch, const Bounds& box)
{
    if (!batch.whole.meets(box)) return true;
    // Past this many boxes the answer is "no": a busy batch is not worth the search.
    if (batch.draws.size() > kMaxBoxesSearched) return false;
    for (const Bounds& drawn : batch.draws) {
        if (drawn.meets(box)) return false;
    }
    return true;
}

// Records the draw's bounds at once, so the caller must append exactly `count` vertices, with
// their indices, to the returned batch before the next draw. `count` must be at least 1. Null
// means the draw is to be skipped.
Renderer::Batch* Renderer::batchFor(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices, size_t count)
{
    if (_targets.empty()) return nullptr;
    unsigned int name = 0;
    Program program = COLOR_PROGRAM;
    if (texture) {
        name = prepareTexture(texture);
        if (name == 0) return nullptr;
        program = texture->getPixelFormat() == Texture2D::PixelFormat::A8 ? ALPHA_PROGRAM : TEXTURE_PROGRAM;
    }
    // Comparing the premultiplied form lets SRC_ALPHA and ONE sources share a batch.
    const BlendFunc drawn = blend.premultiplied();
    Bounds box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (size_t i = 1; i < count; ++i) {
        box.minX = std::min(box.minX, vertices[i].x);
        box.maxX = std::max(box.maxX, vertices[i].x);
        box.minY = std::min(box.minY, vertices[i].y);
        box.maxY = std::max(box.maxY, vertices[i].y);
    }
    // Walk back over the open batches: the draw may join one of its state as
    // long as nothing in the batches drawn after that one overlaps it.
    Batch* joined = nullptr;
    // Newest first. With open batches A and B, a draw in A's state joins A if it overlaps nothing
    // in B; otherwise it opens a batch after B, so it still paints on top.
    for (size_t i = _openBatches; i-- > 0;) {
        Batch& batch = _batches[i];
        const bool sameState = batch.program == program && batch.texture == name && batch.blend == drawn;
        if (sameState && batch.vertices.size() + count <= kMaxBatchVertices) {
            joined = &batch;
            break;
        }
        // A batch of the same state that is too full to join has to be passed like the others.
        if (!mayPass(batch, box)) break;
    }
    if (!joined) {
        // flush() sets the open count to 0, so the new batch then takes the first slot.
        if (_openBatches == kMaxOpenBatches) flush();
        // Slots beyond the open count are left from earlier flushes and reused; flush() emptied
        // their vertices and indices, while the bounds are reset here.
        if (_batches.size() == _openBatches) _batches.emplace_back();
        joined = &_batches[_openBatches++];
        joined->program = program;
        joined->texture = name;
        joined->blend = drawn;
        joined->draws.clear();
        joined->whole = box;
    }
    joined->draws.push_back(box);
    joined->whole = Bounds{std::min(joined->whole.minX, box.minX), std::min(joined->whole.minY, box.minY),
                           std::max(joined->whole.maxX, box.maxX), std::max(joined->whole.maxY, box.maxY)};
    return joined;
}

void Renderer::flush()
{
    // Oldest first, which is the order batchFor() counted on when it let draws move back.
    for (size_t i = 0; i < _openBatches; ++i) {
        drawBatch(_batches[i]);
        _batches[i].vertices.clear();
        _batches[i].indices.clear();
    }
    _openBatches = 0;
}

void Renderer::finish()
{
    flush();
    glFinish();
}

void Renderer::drawBatch(const Batch& batch)
{
    const ShaderProgram* program = _programs[batch.program].get();
    if (!program || _targets.empty() || batch.indices.empty()) return;
    const Target& target = _targets.back();
    program->use();
    program->setProjection(target.projection[0], target.projection[1], target.projection[2], target.projection[3]);
    program->setAlphaThreshold(_alphaThreshold);
    // The colour program samples no texture, so whatever is bound does not matter to it.
    if (batch.program != COLOR_PROGRAM) glBindTexture(GL_TEXTURE_2D, batch.texture);
    glBlendFunc(batch.blend.src, batch.blend.dst);
    const Vertex* first = batch.vertices.data();
    // The pointers lead into the batch's own memory, so they are set anew for each batch. GL_TRUE
    // scales the colour bytes from 0..255 to 0..1.
    glVertexAttribPointer(ShaderProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->x);
    glVertexAttribPointer(ShaderProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->u);
    glVertexAttribPointer(ShaderProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first->r);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_SHORT, batch.indices.data());
    ++_drawCalls;
}

// --- textures ------------------------------------------------------------------------------

unsigned int Renderer::prepareTexture(Texture2D* texture)
{
    Texture2D::GpuCopy& gpu = texture->_gpu;
    const Image* image = texture->getImage();
    if (gpu.refused || !image) return 0;
    // A name from a dropped context means nothing in this one, so the record starts over without a
    // delete.
    if (gpu.generation != contextGeneration()) gpu = Texture2D::GpuCopy();
    // New content or a new pixel format uploads again under the same name; changed parameters
    // alone skip the upload.
    const bool current = gpu.name != 0 && gpu.version == texture->_contentVersion && gpu.format == texture->_pixelFormat;
    if (current && gpu.paramsApplied) return gpu.name;
    const int width = image->getWidth(), height = image->getHeight();
    if (!gpu.name) {
        if (width > _maxTextureSize || height > _maxTextureSize) {
            log("Renderer: texture %s (%dx%d) exceeds the maximum texture size %d; not drawn",
                texture->getPath().empty() ? "<image>" : texture->getPath().c_str(), width, height, _maxTextureSize);
            gpu.refused = true;
            return 0;
        }
        glGenTextures(1, &gpu.name);
        gpu.generation = contextGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    if (!current) {
        GLenum type = GL_UNSIGNED_BYTE;
        const GLenum format = glFormat(texture->_pixelFormat, type);
        const std::vector<uint8_t> texels = texelsForUpload(*image, texture->_pixelFormat);
        // Rows are tightly packed: an RGB565 row of 3 texels is 6 bytes, where the default
        // alignment of 4 would expect 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, type, texels.data());
        if (texture->hasMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
        gpu.version = texture->_contentVersion;
        gpu.format = texture->_pixelFormat;
    }
    const Texture2D::TexParams& params = texture->getTexParams();
    // A mipmap filter without mipmaps would leave the texture incomplete (drawn black).
    const unsigned int minFilter =
        isMipmapFilter(params.minFilter) && !texture->hasMipmaps() ? GL_LINEAR : params.minFilter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(params.wrapT));
    gpu.paramsApplied = true;
    // The batch being filled may use another texture: flush() binds its own.
    return gpu.name;
}

void Renderer::deleteTexture(unsigned int name, unsigned int generation)
{
    // A texture of an older generation went with its context, and its number may now belong to
    // another texture.
    if (name == 0 || generation != contextGeneration() || !RenderContext::existing()) return;
    glDeleteTextures(1, &name);
}

// --- clipping ---------------------------------------------------------------------------------

bool Renderer::beginClipStencil(bool inverted, float alphaThreshold)
{
    // False means no layer was opened: the caller must not call endClip() for it, which would
    // close an outer layer.
    if (_targets.empty()) return false;
    Target& target = _targets.back();
    if (target.clipDepth >= kMaxClipDepth) {
        if (!_toldClipOverflow) log("Renderer: more than %d nested clipping nodes; the inner ones do not clip", kMaxClipDepth);
        _toldClipOverflow = true;
        return false;
    }
    // Waiting draws still belong to the outer layers and need their clip test.
    flush();
    // The first layer uses bit 1, the second 2, the third 4.
    const GLuint bit = 1u << target.clipDepth;
    ++target.clipDepth;
    glEnable(GL_STENCIL_TEST);
    // Limits the clear and the marks below to this layer's bit, so the outer layers keep theirs.
    glStencilMask(bit);
    // A new layer starts unmarked (inverted: marked everywhere) ...
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // ... and every stencil fragment sets (inverted: clears) its bit, drawing no colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL_NEVER fails every fragment, and the first operation, GL_REPLACE, then writes the
    // reference value into the bit. Outer layers are not tested here; applyClipTest() combines
    // them for the content.
    glStencilFunc(GL_NEVER, inverted ? 0 : bit, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    // At 0.5, fragments with alpha 0.5 or less make no mark; a threshold of 1 or more turns the
    // test off, so the full shape counts.
    _alphaThreshold = alphaThreshold < 1 ? alphaThreshold : -1;
    return true;
}

void Renderer::beginClipContent()
{
    // Draws the waiting stencil shapes while the marking state still holds; only then do colour
    // writes return.
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _alphaThreshold = -1;
    applyClipTest();
}

void Renderer::endClip()
{
    // The content is drawn under this layer's test before the depth drops. The bit keeps its
    // marks, as the next layer at this depth clears it first.
    flush();
    if (!_targets.empty() && _targets.back().clipDepth > 0) --_targets.back().clipDepth;
    applyClipTest();
}

// Content shows where every open layer of the current target is marked.
void Renderer::applyClipTest() const
{
    const int depth = _targets.empty() ? 0 : _targets.back().clipDepth;
    // Content may test the stencil but must not change it.
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // At depth 3 the mask is 7: a pixel marked 7 shows, while one marked 3 lacks the third layer
    // and is clipped. This makes nested shapes intersect.
    const GLuint layers = (1u << depth) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GLint(layers), layers);
}

}  // namespace engine

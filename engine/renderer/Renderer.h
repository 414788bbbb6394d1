#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "renderer/BlendFunc.h"
#include "renderer/Vertex.h"

namespace engine {

class FrameBuffer;
class Image;
class ShaderProgram;
class Texture2D;

// Draws the scene graph with OpenGL ES 2.0. Nodes hand it quads and
// triangles in world points. Draws that share a texture, a blend function
// and a shader go out in one draw call: a draw joins the latest batch of its
// state when nothing drawn after that batch overlaps it (so the picture is
// the same as drawing in order), else it opens a new batch. A screen of
// sprites from a few sheets with labels among them takes a few calls.
// Textures upload on first draw in the pixel format they record. Everything
// it draws lands in a frame buffer of its own (the frame, or a render
// texture's), never in a window.
class Renderer {
public:
    // The shared renderer; null when no context can be had (said once in the
    // log, see RenderContext): the engine then runs without drawing.
    static Renderer* getInstance();
    // Drops the renderer and its context; textures upload again afterwards.
    static void shutdown();
    ~Renderer();

    // --- frames -----------------------------------------------------------
    // Starts a frame of that pixel size, all black, with the design (points)
    // mapped onto the viewport (pixels from the bottom-left). False when no
    // frame buffer of that size can be made.
    bool beginFrame(int pixelsWide, int pixelsHigh, const Rect& viewport, const Size& design);
    void endFrame();
    // The last frame as a new auto-released image (rows from the top); null
    // before the first frame.
    Image* readFrame() const;
    FrameBuffer* frameBuffer() const { return _frame.get(); }

    // --- off-screen targets ---------------------------------------------------
    // Draws go to the target, with (0, 0)-(points) covering it whole, until popTarget.
    void pushTarget(FrameBuffer* target, const Size& points);
    void popTarget();
    // Clears the current target's colour and stencil.
    void clearTarget(const Color4F& color);

    // --- drawing ------------------------------------------------------------------
    // A quad of four vertices in the order bottom-left, bottom-right, top-right,
    // top-left. A null texture fills with the vertex colours. A texture that
    // cannot be uploaded draws nothing.
    void drawQuad(Texture2D* texture, const BlendFunc& blend, const Vertex* quad);
    // Triangles, three vertices each.
    void drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices, size_t count);
    // Sends what is batched.
    void flush();
    // Waits until the GPU (or the software rasteriser) has drawn everything sent.
    void finish();

    // --- clipping -----------------------------------------------------------------
    // Draws between beginClipStencil and beginClipContent mark the stencil
    // (fragments at or below the alpha threshold do not; a threshold of 1 or
    // more keeps the whole shape); draws after beginClipContent show only
    // where it was marked (inverted: where it was not) and inside every
    // enclosing clip; endClip closes it. Eight clips can nest; a deeper one
    // answers false, logs once and leaves its content unclipped.
    bool beginClipStencil(bool inverted, float alphaThreshold);
    void beginClipContent();
    void endClip();

    // --- figures --------------------------------------------------------------------
    unsigned int getDrawCalls() const { return _drawCalls; }
    unsigned int getLastFrameDrawCalls() const { return _lastFrameDrawCalls; }
    int maxTextureSize() const { return _maxTextureSize; }
    // Frees a texture of the current context (a no-op once the context is gone).
    static void deleteTexture(unsigned int name, unsigned int generation);
    // Changes whenever a new context replaces the old one.
    static unsigned int generation();

private:
    enum Program { COLOR_PROGRAM, TEXTURE_PROGRAM, ALPHA_PROGRAM, PROGRAM_COUNT };
    struct Target {
        FrameBuffer* buffer = nullptr;  // not owned
        int viewport[4] = {0, 0, 0, 0};
        float projection[4] = {1, 1, 0, 0};
        Size points;
        int clipDepth = 0;
    };
    // The box a draw covers in the target's points.
    struct Bounds {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        // Touching counts: only boxes apart can never share a pixel.
        bool meets(const Bounds& other) const
        {
            return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
        }
    };
    struct Batch {
        Program program = TEXTURE_PROGRAM;
        unsigned int texture = 0;
        BlendFunc blend;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<Bounds> draws;  // one box per draw, in order
        Bounds whole;               // around all of them
    };

    Renderer() = default;
    bool init();
    static Target makeTarget(FrameBuffer* buffer, const Rect& viewport, const Size& points);
    void bindTarget(const Target& target);
    void applyClipTest() const;
    // The texture's GL name, uploading it or its parameters when needed; 0 when it cannot be drawn.
    unsigned int prepareTexture(Texture2D* texture);
    // The batch a draw of that state and size joins (a new one when none may take it); null for a texture that cannot be drawn.
    Batch* batchFor(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices, size_t count);
    // Whether a draw covering `box` may be moved before everything in the batch.
    static bool mayPass(const Batch& batch, const Bounds& box);
    void drawBatch(const Batch& batch);

    std::unique_ptr<ShaderProgram> _programs[PROGRAM_COUNT];
    std::unique_ptr<FrameBuffer> _frame;
    std::vector<Target> _targets;
    // Open batches in drawing order; the first _openBatches are in use (the rest keep their storage).
    std::vector<Batch> _batches;
    size_t _openBatches = 0;
    float _alphaThreshold = -1;
    int _maxTextureSize = 0;
    unsigned int _drawCalls = 0;
    unsigned int _lastFrameDrawCalls = 0;
    bool _toldClipOverflow = false;
};

}  // namespace engine

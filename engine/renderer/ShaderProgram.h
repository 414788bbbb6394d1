#pragma once
#include <memory>
#include <string>

namespace engine {

// A linked GLSL ES 1.00 program with the renderer's vertex layout
// (a_position, a_texCoord, a_color) and uniforms (u_projection, u_texture,
// u_alphaThreshold). Needs the current context.
class ShaderProgram {
public:
    // Null when a shader does not compile or the program does not link; the
    // log then holds "Renderer: shader <name> does not compile: <info log>"
    // (or "does not link"), and whatever would use it draws nothing.
    static std::unique_ptr<ShaderProgram> create(const std::string& name, const char* vertexSource,
                                                 const char* fragmentSource);
    ~ShaderProgram();

    void use() const;
    unsigned int id() const { return _program; }
    // Points in the target → clip space: x' = x * scale + offset.
    void setProjection(float scaleX, float scaleY, float offsetX, float offsetY) const;
    // Fragments whose alpha is at or below this are dropped (below 0: none).
    void setAlphaThreshold(float threshold) const;

    static constexpr unsigned int POSITION = 0, TEX_COORD = 1, COLOR = 2;

private:
    ShaderProgram() = default;

    unsigned int _program = 0;
    int _projection = -1;
    int _texture = -1;
    int _alphaThreshold = -1;
};

}  // namespace engine

/*
 * Builds GL programs from a vertex and a fragment source and feeds their uniforms. Creation
 * compiles both stages, fixes the attribute slots, links, and only then looks up the uniform
 * locations; a failed compile or link is logged with the driver's text and yields null. The
 * uniform setters write to whichever program is current, so use() has to come before them.
 */
#include "renderer/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "base/Log.h"
#include "renderer/RenderContext.h"

namespace engine {

namespace {
std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 also means an empty log.
    if (length <= 1) return "(no info log)";
    std::vector<char> text(size_t(length) + 1, '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string result(text.data());
    while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) result.pop_back();
    return result;
}

GLuint compile(GLenum kind, const char* source, const std::string& name)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        log("Renderer: shader %s does not compile: %s", name.c_str(), infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::create(const std::string& name, const char* vertexSource,
                                                     const char* fragmentSource)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment stage is tried only after the vertex stage compiled, so a zero here covers both
    // failures, and the vertex shader may be left to delete.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute slots take effect only at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, TEX_COORD, "a_texCoord");
    glBindAttribLocation(program, COLOR, "a_color");
    glLinkProgram(program);
    // Both shaders are still attached, so GL only marks them for deletion and frees them together
    // with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("Renderer: shader %s does not link: %s", name.c_str(), infoLog(program, true).c_str());
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> made(new ShaderProgram());
    made->_program = program;
    made->_projection = glGetUniformLocation(program, "u_projection");
    made->_texture = glGetUniformLocation(program, "u_texture");
    made->_alphaThreshold = glGetUniformLocation(program, "u_alphaThreshold");
    // glUniform calls reach the current program only, so it is made current before the defaults
    // are set, and it stays current on return.
    made->use();
    // A location of -1 means the linked program has no such active uniform. The sampler reads
    // texture unit 0.
    if (made->_texture >= 0) glUniform1i(made->_texture, 0);
    made->setAlphaThreshold(-1);
    return made;
}

ShaderProgram::~ShaderProgram()
{
    // A program name belongs to its context, so with no context left there is nothing to delete it
    // from.
    if (_program && RenderContext::existing()) glDeleteProgram(_program);
}

void ShaderProgram::use() const
{
    glUseProgram(_program);
}

void ShaderProgram::setProjection(float scaleX, float scaleY, float offsetX, float offsetY) const
{
    if (_projection >= 0) glUniform4f(_projection, scaleX, scaleY, offsetX, offsetY);
}

void ShaderProgram::setAlphaThreshold(float threshold) const
{
    if (_alphaThreshold >= 0) glUniform1f(_alphaThreshold, threshold);
}

}  // namespace engine

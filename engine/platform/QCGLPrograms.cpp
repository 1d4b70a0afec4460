/*
 * Compiles and links two GLSL programs from one pair of shader sources, told apart by a SPRITES
 * define, and switches between them. Uniforms belong to a program object, so the transform and the
 * lighting flag are also held in the class: a setter writes to the program in use, and a switch
 * uploads both values to the program it turns to. Building comes before the setters and the
 * switch.
 */
#include "engine/platform/QCGLPrograms.h"

#include <epoxy/gl.h>

#include "engine/core/QORLog.h"

namespace {
const char* const kVersion = "#version 330 core\n";
const char* const kSpritesOff = "#define SPRITES 0\n";
const char* const kSpritesOn = "#define SPRITES 1\n";

// The attribute locations 0 to 3 are fixed here, so the vertex array setup must use the same
// numbers. With lighting 1 the colour is multiplied by 0, with lighting 0 by 1.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in float pointSize;
uniform mat4 transform;
uniform int lighting;
out vec4 vertexColour;
out vec2 vertexTexCoord;
// Lighting without lights leaves only the vertex alpha: worked out once a vertex, since the
// software renderer runs every pixel through whatever the pixel shader holds.
void main() {
    gl_Position = transform * vec4(position, 1.0);
    gl_PointSize = max(pointSize, 1.0);
    vertexColour = vec4(colour.rgb * float(1 - lighting), colour.a);
    vertexTexCoord = texCoord;
}
)";

// Texture modulated by the vertex colour; an untextured draw samples a white texel.
const char* const kFragmentShader = R"(
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
out vec4 fragmentColour;
void main() {
#if SPRITES
    fragmentColour = vertexColour * texture(picture, gl_PointCoord);
#else
    fragmentColour = vertexColour * texture(picture, vertexTexCoord);
#endif
}
)";

// Whether a shader compiled or a program linked (`status`); if not, its log is reported and it
// is deleted.
template <typename GetStatus, typename GetLog, typename Delete>
bool Built(GLuint name, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove, const char* subject) {
    GLint ok = 0;
    getStatus(name, status, &ok);
    if (ok) {
        return true;
    }
    // A longer log is cut to 1023 characters and the terminator.
    char log[1024] = {};
    getLog(name, sizeof log, nullptr, log);
    QOR::LogError(subject, log);
    remove(name);
    return false;
}

// Joins three strings into one source: GLSL wants #version before everything else, and the define
// must precede the #if that reads it. Returns 0 on failure, a name OpenGL never gives a shader.
GLuint Compile(GLenum kind, const char* body, bool sprites) {
    const char* parts[3] = {kVersion, sprites ? kSpritesOn : kSpritesOff, body};
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    if (!Built(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "OpenGL shader")) {
        return 0;
    }
    return shader;
}
}  // namespace

void QCGLPrograms::Release() {
    for (Program& program : programs) {
        // OpenGL ignores program 0, so this also clears up after a build that stopped halfway.
        glDeleteProgram(program.name);
        program = Program{};
    }
}

bool QCGLPrograms::Build() {
    if (!BuildOne(programs[0], false) || !BuildOne(programs[1], true)) {
        Release();
        return false;
    }
    // BuildOne leaves the sprite program in use, so the mesh program is chosen again and given the
    // values held so far.
    current = 0;
    glUseProgram(programs[current].name);
    Upload();
    return true;
}

bool QCGLPrograms::BuildOne(Program& program, bool sprites) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, sprites);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader, sprites);
    // Both stages are compiled before this test, so one run reports the errors of both;
    // glDeleteShader ignores the 0 of a failed stage.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    glLinkProgram(name);
    // Still attached, the shaders are only marked here and go when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!Built(name, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "OpenGL program")) {
        return false;
    }
    program.name = name;
    program.transform = glGetUniformLocation(name, "transform");
    program.lighting = glGetUniformLocation(name, "lighting");
    // glUniform1i writes to the program in use, so it must be this one. The sampler value 0 is
    // texture unit 0.
    glUseProgram(name);
    glUniform1i(glGetUniformLocation(name, "picture"), 0);
    return true;
}

void QCGLPrograms::UsePointSprites(bool sprites) {
    const int wanted = sprites ? 1 : 0;
    if (wanted == current) {
        return;
    }
    current = wanted;
    glUseProgram(programs[current].name);
    Upload();
}

void QCGLPrograms::Upload() {
    const Program& program = programs[current];
    // Stored in rows for row vectors; read as columns, GLSL's matrix x column vector is p x M.
    glUniformMatrix4fv(program.transform, 1, GL_FALSE, &transform.m[0][0]);
    glUniform1i(program.lighting, lighting ? 1 : 0);
}

void QCGLPrograms::SetTransform(const QS_MATRIX& value) {
    transform = value;
    glUniformMatrix4fv(programs[current].transform, 1, GL_FALSE, &transform.m[0][0]);
}

void QCGLPrograms::SetLighting(bool value) {
    lighting = value;
    glUniform1i(programs[current].lighting, lighting ? 1 : 0);
}
